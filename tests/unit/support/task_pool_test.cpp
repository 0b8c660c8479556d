#include "support/log.hpp"
#include "support/task_pool.hpp"

#include <gtest/gtest.h>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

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

// Tasks that wait for a long time (a command waiting on its user) get threads
// of their own; a short task posted after them runs at once, and the extra
// threads end once they have been idle for the keep-alive time.
TEST(TaskPool, LongTasksDoNotHoldUpOthers)
{
    TaskPool pool(2, "test", 8, std::chrono::milliseconds(50));
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    int short_done = 0;
    for (int i = 0; i < 4; ++i)
        pool.post([&] {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return release; });
        });
    pool.post([&] {
        std::lock_guard lock(mutex);
        ++short_done;
        changed.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return short_done == 1; }));
        release = true;
        changed.notify_all();
    }
    EXPECT_LE(pool.thread_count(), 8u);
    for (int wait = 0; wait < 3000 && pool.thread_count() > 2; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(pool.thread_count(), 2u);
}
