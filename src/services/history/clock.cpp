/*
 * Supplies the history's time from the source handed in, or from the system clock without one, and
 * converts milliseconds into date-times for the rows.
 */
#include "services/history/clock.hpp"

namespace corvanta::history_service {

std::chrono::system_clock::time_point Clock::now() const { return m_source ? m_source() : std::chrono::system_clock::now(); }

std::int64_t Clock::now_ms() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

models::DateTime to_date_time(std::int64_t ms)
{
    return models::from_sys_time(std::chrono::sys_time<std::chrono::nanoseconds>(std::chrono::milliseconds(ms)));
}

}
