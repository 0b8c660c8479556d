/*
 * Converts a time point to local time with the reentrant localtime_r and formats it through
 * strftime into a fixed buffer.
 */
#include "support/time_text.hpp"

#include <ctime>

namespace corvanta {

std::string local_time_text(std::chrono::system_clock::time_point when, const char* format)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local {};
    localtime_r(&seconds, &local);
    char text[128];
    // strftime answers 0 when the text and its terminator need more than 128 bytes, which gives an
    // empty string.
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

}
