#pragma once
// Runs one database step on a pooled connection again while another
// connection or process holds the database locked, until a deadline.
// SQLite's busy handler alone is not enough: it waits only the pool's busy
// timeout, and it is skipped where waiting could deadlock (a read lock being
// upgraded to a write lock answers SQLITE_BUSY at once).
#include "db/database.hpp"

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace corvanta::db {

inline constexpr std::chrono::milliseconds busy_retry_pause { 50 };

// Marks, for its scope, a write of this process that may hold the database
// for seconds (a large clear). Busy steps on other threads wait for it to
// end rather than give up at their deadline: it is sure to end, and what
// they would write (a capture) is not to be lost behind it.
class LongWrite {
public:
    LongWrite() { ++count(), ++t_held; }
    ~LongWrite() { --count(), --t_held; }
    LongWrite(const LongWrite&) = delete;
    LongWrite& operator=(const LongWrite&) = delete;

    // True while another thread's long write runs.
    static bool elsewhere() { return count().load() > t_held; }

private:
    static std::atomic<int>& count()
    {
        static std::atomic<int> writes { 0 };
        return writes;
    }
    static inline thread_local int t_held = 0;
};

// `step(Connection&)` answers a Result; the last answer is returned once it
// succeeds, fails for another reason, or the deadline has passed and no long
// write of this process is under way. Without a connection it fails at once.
template<typename Step>
auto retry_while_busy(const Database& database, std::chrono::steady_clock::time_point deadline, Step step)
{
    using Answer = decltype(step(std::declval<Connection&>()));
    while (true) {
        {
            auto connection = database.connection();
            if (!connection)
                return Answer(std::unexpected(std::move(connection).error()));
            auto answer = step(**connection);
            if (answer || !(*connection)->last_failure_was_busy())
                return answer;
            if (std::chrono::steady_clock::now() >= deadline && !LongWrite::elsewhere())
                return answer;
        }
        std::this_thread::sleep_for(busy_retry_pause);
    }
}

}
