#include "support/log.hpp"
#include "support/task_pool.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace corvanta;

// A task that throws is reported once through the log and the worker goes on
// to the next task; the pool's destructor runs everything queued.
TEST(TaskPool, EscapingExceptionsAreLoggedAndTheWorkerSurvives)
{
    log::Capture capture;
    int finished = 0;
    {
        TaskPool pool(1, "test");
        pool.post([] { throw std::runtime_error("disk full"); });
        pool.post([] { throw 7; });
        pool.post([&] { ++finished; });
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(capture.lines(), (std::vector<std::string> { "A background task failed: disk full", "A background task failed" }));
}
