/*
 * Runs a thread that owns one X connection, reports changes of the clipboard owner and answers
 * publish requests. start() prepares the connection and then launches run(), which goes round
 * between queued requests, X events and a blocking poll. Callers reach that thread through the
 * request queue, the stopping flag and the wake-up descriptor. In the other direction, each
 * request's promise carries its result, and a ChangeQueue carries owner changes and the loss of
 * the connection.
 */
#include "platform/linux/x11_clipboard_server.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/linux/x11_clipboard_serve.hpp"

namespace corvanta::platform::x11 {

using Clock = std::chrono::steady_clock;

void ChangeQueue::push()
{
    // The sequence number skips 0 when it wraps: 0xFFFFFFFF + 1 gives 0, so 1 is stored. A failed
    // exchange reloads current, and next is worked out again.
    std::uint32_t current = m_sequence.load();
    std::uint32_t next = 0;
    do {
        next = current + 1 == 0 ? 1 : current + 1;
    } while (!m_sequence.compare_exchange_weak(current, next));
    std::lock_guard lock(m_mutex);
    ++m_pending;
    m_wake.notify_all();
}

void ChangeQueue::report_failure(Error error)
{
    std::lock_guard lock(m_mutex);
    m_failure = std::move(error);
    m_wake.notify_all();
}

void ChangeQueue::close()
{
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_wake.notify_all();
}

// Takes one pending change per call, so three pushes satisfy three calls. A failure outranks
// closing, and closing outranks pending changes.
Result<ChangeWait> ChangeQueue::wait(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, timeout, [this] { return m_pending > 0 || m_closed || m_failure; });
    if (m_failure) {
        Error error = std::move(*m_failure);
        m_failure.reset();
        m_closed = true;
        return fail(std::move(error));
    }
    if (m_closed)
        return ChangeWait::Closed;
    if (m_pending == 0)
        return ChangeWait::TimedOut;
    --m_pending;
    return ChangeWait::Changed;
}

namespace {

// Blocks until there is X input or a wake-up, at most until the next transfer check.
void wait_for_input(ServeState& state)
{
    pollfd watched[2] = {{ConnectionNumber(state.display.get()), POLLIN, 0}, {state.wake_fd, POLLIN, 0}};
    int timeout = state.transfers.empty() ? -1 : 250;
    if (poll(watched, 2, timeout) > 0 && (watched[1].revents & POLLIN)) {
        // One read resets the eventfd counter, however many wake-ups it has added up. Left unread,
        // it would make each later poll return at once.
        std::uint64_t count = 0;
        [[maybe_unused]] auto read_bytes = read(state.wake_fd, &count, sizeof count);
    }
}

void run(ServeState& state, ChangeQueue& changes)
{
    Display* display = state.display.get();
    while (!state.stopping) {
        serve_publish_requests(state);
        // Xlib's queue must be empty before polling, because events it has already read no longer
        // make the socket readable.
        while (!display_lost(display) && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (handle_event(state, event))
                changes.push();
        }
        if (display_lost(display)) {
            changes.report_failure(clipboard_error(ClipboardErrorCode::ConnectionLost,
                                         "The connection to the X server was lost"));
            break;
        }
        expire_transfers(state, Clock::now());
        wait_for_input(state);
    }
    reject_publish_requests(state);
}

}

struct ClipboardServer::State : ServeState {
    ChangeQueue* changes = nullptr;
};

Result<std::unique_ptr<ClipboardServer>> ClipboardServer::start(ServerOptions options, ChangeQueue& changes)
{
    auto state = std::make_unique<State>();
    state->display = TRY(open_display(options.display));
    Display* display = state->display.get();
    int error_base = 0;
    int major = 5, minor = 0;
    if (!XFixesQueryExtension(display, &state->xfixes_event_base, &error_base) ||
        !XFixesQueryVersion(display, &major, &minor))
        return fail(clipboard_error(ClipboardErrorCode::ConnectionLost,
                                    "The X server lacks the XFIXES extension"));
    state->atoms = intern_atoms(display);
    state->window = create_plain_window(display, PropertyChangeMask);
    XFixesSelectSelectionInput(display, state->window, state->atoms.clipboard,
                               XFixesSetSelectionOwnerNotifyMask);
    // The round trip ensures that the server has handled the event selection before start()
    // returns.
    XSync(display, False);
    state->wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (state->wake_fd < 0)
        return fail(clipboard_error(ClipboardErrorCode::Invalid, "Cannot create the wake-up descriptor"));
    state->options = options;
    state->changes = &changes;
    auto server = std::unique_ptr<ClipboardServer>(new ClipboardServer(std::move(state)));
    // The state stays at this heap address when its unique_ptr moves. The thread starts last, so
    // the setup above has the connection to itself.
    State* raw = server->m_state.get();
    server->m_thread = std::thread([raw] { run(*raw, *raw->changes); });
    return server;
}

ClipboardServer::ClipboardServer(std::unique_ptr<State> state) : m_state(std::move(state)) {}

ClipboardServer::~ClipboardServer()
{
    // The thread polls wake_fd, so it must be joined before the descriptor is closed.
    stop();
    if (m_state && m_state->wake_fd >= 0)
        ::close(m_state->wake_fd);
}

void ClipboardServer::stop()
{
    if (!m_thread.joinable())
        return;
    // Set before the wake-up, or the thread could wake, see no stop and block in poll again.
    m_state->stopping = true;
    wake(*m_state);
    m_thread.join();
}

Status ClipboardServer::publish(OwnContent content, std::chrono::milliseconds timeout)
{
    // Shared with the queue, so the promise outlives this call when the wait times out. A time-out
    // does not withdraw the request.
    auto request = std::make_shared<PublishRequest>();
    request->content = std::move(content);
    auto done = request->done.get_future();
    if (!queue_publish_request(*m_state, request))
        return fail(clipboard_error(ClipboardErrorCode::ConnectionLost, "The clipboard thread has ended"));
    if (done.wait_for(timeout) != std::future_status::ready)
        return fail(clipboard_error(ClipboardErrorCode::TimedOut, "The clipboard thread did not answer in time"));
    return done.get();
}

}
