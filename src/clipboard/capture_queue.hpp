#pragma once
// Changes read off the clipboard, waiting for the storing thread, oldest
// first. The monitor reads each change as it comes, while its owner still
// offers it, and queues it; one storing thread stores them in order, so a
// database held locked for a while delays captures instead of losing them.
// Bounded in changes and in bytes: past either bound a change is dropped,
// and the log says so.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "clipboard/pipeline.hpp"

namespace corvanta::clipboard {

class CaptureQueue {
public:
    static constexpr std::size_t default_max_changes = 500;
    static constexpr std::size_t default_max_bytes = std::size_t { 256 } << 20;

    explicit CaptureQueue(std::size_t max_changes = default_max_changes, std::size_t max_bytes = default_max_bytes);

    // False when the change was dropped: the queue is full or closed. A
    // change alone in the queue is always taken, whatever its size.
    bool push(CapturedChange change);
    // The oldest change, waiting for one; nothing once closed and empty.
    std::optional<CapturedChange> pop();
    // Wakes the waiting pop; what is queued can still be taken.
    void close();
    // Empties the queue; answers how many changes it held.
    std::size_t drop_all();
    std::size_t size() const;

private:
    static std::size_t bytes_of(const CapturedChange& change);

    std::size_t m_max_changes;
    std::size_t m_max_bytes;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<CapturedChange> m_changes;
    std::size_t m_bytes = 0;
    bool m_closed = false;
};

}
