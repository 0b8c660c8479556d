#pragma once
// Runs one database step on a pooled connection again while another
// connection or process holds the database locked, until a deadline.
// SQLite's busy handler alone is not enough: it waits only the pool's busy
// timeout, and it is skipped where waiting could deadlock (a read lock being
// upgraded to a write lock answers SQLITE_BUSY at once).
#include "db/pool.hpp"

#include <chrono>
#include <thread>

namespace corvanta::db {

inline constexpr std::chrono::milliseconds busy_retry_pause { 50 };

// `step(Connection&)` answers a Result; the last answer is returned once it
// succeeds, fails for another reason, or the deadline has passed.
template<typename Step>
auto retry_while_busy(std::chrono::steady_clock::time_point deadline, Step step)
{
    while (true) {
        {
            auto connection = get_db_connection();
            auto answer = step(*connection);
            if (answer || !connection->last_failure_was_busy() || std::chrono::steady_clock::now() >= deadline)
                return answer;
        }
        std::this_thread::sleep_for(busy_retry_pause);
    }
}

}
