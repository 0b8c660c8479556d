#pragma once
// The wall clock of the history service (UTC), replaceable in tests so the
// double-copy and same-text windows can be driven without waiting.
#include <chrono>
#include <cstdint>
#include <functional>

#include "models/date_time.hpp"

namespace corvanta::history_service {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

std::chrono::system_clock::time_point now();
std::int64_t now_ms();
// The same instant as a date-time without zone (UTC), for the date columns.
models::DateTime to_date_time(std::int64_t ms);

// An empty clock restores the system clock.
void set_clock_for_testing(WallClock clock);

}
