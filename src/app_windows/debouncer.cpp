/*
 * Keeps one shared deadline, m_due, which trigger pushes back and run waits on; destruction drops
 * an action still waiting.
 */
#include "app_windows/debouncer.hpp"

namespace corvanta::app_windows {

Debouncer::Debouncer(std::chrono::milliseconds quiet, std::function<void()> action)
    : m_quiet(quiet), m_action(std::move(action)), m_thread([this] { run(); })
{
}

Debouncer::~Debouncer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void Debouncer::trigger()
{
    {
        std::lock_guard lock(m_mutex);
        m_due = std::chrono::steady_clock::now() + m_quiet;
    }
    m_wake.notify_all();
}

void Debouncer::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_due) {
            m_wake.wait(lock);
            continue;
        }
        // A wake before the deadline loops to read it anew, as a trigger may have moved it.
        if (m_wake.wait_until(lock, *m_due) != std::cv_status::timeout || m_stopping)
            continue;
        if (std::chrono::steady_clock::now() < *m_due)
            continue;
        // Cleared before unlocking, so a trigger during the action sets a new deadline that is
        // kept.
        m_due.reset();
        lock.unlock();
        m_action();
        lock.lock();
    }
}

}
