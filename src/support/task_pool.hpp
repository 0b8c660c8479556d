#pragma once
// Worker threads for background tasks. Every task runs exactly once; an
// exception escaping a task is caught here and reported, never lost silently
// and never allowed to end the process. A task posted while every thread is
// busy gets a thread of its own, up to the pool's limit, so a long task (a
// command waiting on its user) never holds up the others; such extra threads
// end after a while without work.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace corvanta {

class TaskPool {
public:
    // `threads` wait for work for the pool's life; up to `max_threads` in all
    // (at least `threads`) when every one is busy.
    explicit TaskPool(size_t threads, const char* name = "worker", size_t max_threads = 0,
        std::chrono::milliseconds keep_alive = std::chrono::seconds(10));
    ~TaskPool(); // finishes queued tasks, then joins
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    void post(std::function<void()> task);

    // The asynchronous command workers and the pool for blocking work.
    static TaskPool& workers();
    static TaskPool& blocking();
    // Turns true as the program exits, before the blocking pool finishes its
    // queue: long work posted there checks it to end early.
    static const std::atomic<bool>& exiting();

    // Threads that can take a task now or later (extra ones not yet ended).
    size_t thread_count();

private:
    void start_thread(bool extra);
    void run(bool extra);

    const char* m_name;
    size_t m_max_threads;
    std::chrono::milliseconds m_keep_alive;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    std::vector<std::thread::id> m_ended;  // extra threads done, to be joined
    size_t m_waiting = 0;
    bool m_stopping = false;
};

}
