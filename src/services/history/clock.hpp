#pragma once
// The wall clock of the history service (UTC). Tests hand in their own, so
// the double-copy and same-text windows can be driven without waiting.
#include <chrono>
#include <cstdint>
#include <functional>

#include "models/date_time.hpp"

namespace corvanta::history_service {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

class Clock {
public:
    // The system clock.
    Clock() = default;
    explicit Clock(WallClock source) : m_source(std::move(source)) { }

    std::chrono::system_clock::time_point now() const;
    std::int64_t now_ms() const;

private:
    WallClock m_source;
};

// The same instant as a date-time without zone (UTC), for the date columns.
models::DateTime to_date_time(std::int64_t ms);

}
