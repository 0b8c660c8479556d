/*
 * Passes captured changes from one thread to another in order, with one mutex guarding the deque,
 * its byte total and the closed flag. push never waits for room, while pop sleeps until there is a
 * change or the queue is closed.
 */
#include "clipboard/capture_queue.hpp"

namespace corvanta::clipboard {

CaptureQueue::CaptureQueue(std::size_t max_changes, std::size_t max_bytes)
    : m_max_changes(max_changes)
    , m_max_bytes(max_bytes)
{
}

std::size_t CaptureQueue::bytes_of(const CapturedChange& change)
{
    const auto& content = change.content;
    return content.text.size() + content.encoded.size() + content.image.pixels.size();
}

bool CaptureQueue::push(CapturedChange change)
{
    auto bytes = bytes_of(change);
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return false;
        // With a limit of 100 bytes, an empty queue takes a change of 150, then refuses the next
        // until that one is popped. Reaching either limit exactly is allowed.
        if (!m_changes.empty() && (m_changes.size() >= m_max_changes || m_bytes + bytes > m_max_bytes))
            return false;
        m_changes.push_back(std::move(change));
        m_bytes += bytes;
    }
    m_wake.notify_one();
    return true;
}

std::optional<CapturedChange> CaptureQueue::pop()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_closed || !m_changes.empty(); });
    if (m_changes.empty())
        return std::nullopt;
    auto change = std::move(m_changes.front());
    m_changes.pop_front();
    // Measured again after the move, so a queued change must keep its size or the total drifts.
    m_bytes -= bytes_of(change);
    return change;
}

void CaptureQueue::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_wake.notify_all();
}

std::size_t CaptureQueue::drop_all()
{
    std::lock_guard lock(m_mutex);
    auto dropped = m_changes.size();
    m_changes.clear();
    m_bytes = 0;
    return dropped;
}

std::size_t CaptureQueue::size() const
{
    std::lock_guard lock(m_mutex);
    return m_changes.size();
}

}
