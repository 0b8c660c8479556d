#pragma once
// Worker threads for background tasks. Every task runs exactly once; an
// exception escaping a task is caught here and reported, never lost silently
// and never allowed to end the process.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace corvanta {

class TaskPool {
public:
    explicit TaskPool(size_t threads, const char* name = "worker");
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

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

}
