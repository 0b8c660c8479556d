#pragma once
// The state of the clipboard thread and the steps it runs: taking ownership
// for published content, answering selection requests, INCR transfers.
#include <atomic>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/x11_clipboard_server.hpp"
#include "platform/linux/x11_clipboard_xlib.hpp"

namespace corvanta::platform::x11 {

struct PublishRequest {
    OwnContent content;
    std::promise<Status> done;
};

// One INCR transfer to a requestor, advanced each time it deletes the property.
struct Transfer {
    Window requestor = None;
    Atom property = None;
    Atom type = None;
    std::shared_ptr<const std::string> data;
    std::size_t offset = 0;
    std::chrono::steady_clock::time_point last_activity;
};

struct ServeState {
    ServerOptions options;
    DisplayHandle display;
    Atoms atoms{};
    Window window = None;
    int xfixes_event_base = 0;
    int wake_fd = -1;
    std::atomic<bool> stopping{false};

    std::mutex queue_mutex;
    std::deque<std::shared_ptr<PublishRequest>> queue;
    bool accepting = true;

    // Touched by the clipboard thread only.
    OwnContent::Kind kind = OwnContent::Kind::Text;
    std::shared_ptr<const std::string> content;  // none while we do not own CLIPBOARD
    std::shared_ptr<const std::string> latin1;   // the text as STRING, made on first request
    Time owned_at = CurrentTime;
    std::vector<Transfer> transfers;
};

void wake(ServeState& state);
// False once the thread has ended.
bool queue_publish_request(ServeState& state, std::shared_ptr<PublishRequest> request);
void serve_publish_requests(ServeState& state);
void reject_publish_requests(ServeState& state);
// Handles one event; true when it reports a new owner of CLIPBOARD.
bool handle_event(ServeState& state, XEvent& event);
void expire_transfers(ServeState& state, std::chrono::steady_clock::time_point now);

// ICCCM STRING is Latin-1: other characters and malformed bytes become '?'.
std::string utf8_to_latin1(std::string_view text);

}
