#include "services/history/clock.hpp"

#include <mutex>

namespace corvanta::history_service {

namespace {

std::mutex clock_mutex;
WallClock test_clock;

}

std::chrono::system_clock::time_point now()
{
    std::lock_guard lock(clock_mutex);
    return test_clock ? test_clock() : std::chrono::system_clock::now();
}

std::int64_t now_ms()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

models::DateTime to_date_time(std::int64_t ms)
{
    return models::from_sys_time(std::chrono::sys_time<std::chrono::nanoseconds>(std::chrono::milliseconds(ms)));
}

void set_clock_for_testing(WallClock clock)
{
    std::lock_guard lock(clock_mutex);
    test_clock = std::move(clock);
}

}
