#include "support/task_pool.hpp"
#include "support/log.hpp"
#include "support/signal_stack.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <pthread.h>
#include <system_error>

namespace corvanta {

TaskPool::TaskPool(size_t threads, const char* name, size_t max_threads, std::chrono::milliseconds keep_alive)
    : m_name(name)
    , m_max_threads(std::max(threads, max_threads))
    , m_keep_alive(keep_alive)
{
    std::lock_guard lock(m_mutex);
    for (size_t i = 0; i < threads; ++i)
        start_thread(false);
}

void TaskPool::start_thread(bool extra)
{
    m_threads.emplace_back([this, extra] { run(extra); });
    pthread_setname_np(m_threads.back().native_handle(), m_name);
}

size_t TaskPool::thread_count()
{
    std::lock_guard lock(m_mutex);
    return m_threads.size() - m_ended.size();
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
    std::vector<std::thread> ended;
    {
        std::lock_guard lock(m_mutex);
        for (auto id : m_ended) {
            auto found = std::find_if(m_threads.begin(), m_threads.end(), [id](const std::thread& t) { return t.get_id() == id; });
            ended.push_back(std::move(*found));
            m_threads.erase(found);
        }
        m_ended.clear();
        m_tasks.push_back(std::move(task));
        if (m_tasks.size() > m_waiting && m_threads.size() < m_max_threads && !m_stopping) {
            try {
                start_thread(true);
            } catch (const std::system_error& error) {
                // The task waits for a thread of the pool instead.
                log::warn(std::string("No thread could be started for a background task: ") + error.what());
            }
        }
    }
    m_wake.notify_one();
    for (auto& thread : ended)
        thread.join();
}

void TaskPool::run(bool extra)
{
    use_alternate_signal_stack();
    while (true) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            auto has_work = [&] { return m_stopping || !m_tasks.empty(); };
            ++m_waiting;
            if (extra)
                m_wake.wait_for(lock, m_keep_alive, has_work);
            else
                m_wake.wait(lock, has_work);
            --m_waiting;
            if (m_tasks.empty()) {
                if (!m_stopping)
                    m_ended.push_back(std::this_thread::get_id());
                return;
            }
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

// Both program pools keep one thread and start the others as work comes: an
// idle thread still holds its stack pages and, once it has allocated, a heap
// arena of its own, and most of them would sit idle for the whole run.
TaskPool& TaskPool::workers()
{
    static TaskPool pool(1, "async-worker", 64);
    return pool;
}

namespace {

std::atomic<bool> g_exiting { false };

}

TaskPool& TaskPool::blocking()
{
    static TaskPool pool(1, "blocking-worker", 64);
    // Registered after the pool exists, so it runs before the pool finishes its queue.
    static const bool hooked = std::atexit([] { g_exiting = true; }) == 0;
    (void)hooked;
    return pool;
}

const std::atomic<bool>& TaskPool::exiting() { return g_exiting; }

}
