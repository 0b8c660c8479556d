#include "support/time_text.hpp"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace corvanta;

// The file-name and log formats over one instant, read in a fixed zone.
TEST(TimeText, FormatsTheLocalTime)
{
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    auto when = std::chrono::system_clock::from_time_t(1700000000); // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(local_time_text(when, "%Y-%m-%d-%H%M%S"), "2023-11-14-231320");
    EXPECT_EQ(local_time_text(when, "audio_%Y-%m-%d-%H%M%S.mp3"), "audio_2023-11-14-231320.mp3");
    EXPECT_EQ(local_time_text(when, "%Y-%m-%d-%H-%M"), "2023-11-14-23-13");
    EXPECT_EQ(local_time_text(when, "%Y-%m-%d %H:%M:%S"), "2023-11-14 23:13:20");
    ::unsetenv("TZ");
    ::tzset();
}
