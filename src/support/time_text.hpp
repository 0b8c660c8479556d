#pragma once
// Local wall-clock times as text (file names, log records), by strftime format.
#include <chrono>
#include <string>

namespace corvanta {

std::string local_time_text(std::chrono::system_clock::time_point when, const char* format);

}
