#include "support/task_pool.hpp"
#include "support/log.hpp"
#include "support/signal_stack.hpp"

#include <cstdlib>
#include <exception>
#include <pthread.h>

namespace corvanta {

TaskPool::TaskPool(size_t threads, const char* name)
{
    for (size_t i = 0; i < threads; ++i) {
        m_threads.emplace_back([this] { run(); });
        pthread_setname_np(m_threads.back().native_handle(), name);
    }
}

TaskPool::~TaskPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& thread : m_threads)
        thread.join();
}

void TaskPool::post(std::function<void()> task)
{
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void TaskPool::run()
{
    use_alternate_signal_stack();
    while (true) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_tasks.empty(); });
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        try {
            task();
        } catch (const std::exception& error) {
            log::err(std::string("A background task failed: ") + error.what());
        } catch (...) {
            log::err("A background task failed");
        }
    }
}

TaskPool& TaskPool::workers()
{
    static TaskPool pool(std::max(4u, std::thread::hardware_concurrency()), "async-worker");
    return pool;
}

namespace {

std::atomic<bool> g_exiting { false };

}

TaskPool& TaskPool::blocking()
{
    static TaskPool pool(8, "blocking-worker");
    // Registered after the pool exists, so it runs before the pool finishes its queue.
    static const bool hooked = std::atexit([] { g_exiting = true; }) == 0;
    (void)hooked;
    return pool;
}

const std::atomic<bool>& TaskPool::exiting() { return g_exiting; }

}
