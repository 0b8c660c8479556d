#pragma once
// The clipboard thread: on its own connection it watches the CLIPBOARD owner
// through XFixes (bumping the sequence number and queueing a notification per
// change) and owns the content that we put on the clipboard, serving it to
// every requestor, with the INCR protocol for large data.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/clipboard.hpp"

namespace corvanta::platform::x11 {

// Change notifications from the clipboard thread to the monitor thread.
class ChangeQueue {
public:
    std::uint32_t sequence() const { return m_sequence.load(); }
    void push();
    void report_failure(Error error);  // the connection broke: one error, then Closed
    void close();
    Result<ChangeWait> wait(std::chrono::milliseconds timeout);

private:
    std::atomic<std::uint32_t> m_sequence{1};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::uint64_t m_pending = 0;
    bool m_closed = false;
    std::optional<Error> m_failure;
};

struct OwnContent {
    enum class Kind { Text, Png };
    Kind kind = Kind::Text;
    std::string bytes;  // UTF-8 text or PNG file
};

struct ServerOptions {
    std::string display;
    std::size_t incr_threshold = 256u << 10;
    std::size_t incr_chunk = 64u << 10;
    std::chrono::milliseconds transfer_timeout{5000};
};

class ClipboardServer {
public:
    // Opens the connection, selects the owner-change events and starts the thread.
    static Result<std::unique_ptr<ClipboardServer>> start(ServerOptions options, ChangeQueue& changes);
    ~ClipboardServer();

    // Hands the content to the clipboard thread and waits until it owns CLIPBOARD.
    Status publish(OwnContent content, std::chrono::milliseconds timeout);

    struct State;

private:
    ClipboardServer(std::unique_ptr<State> state);
    void stop();

    std::unique_ptr<State> m_state;
    std::thread m_thread;
};

}
