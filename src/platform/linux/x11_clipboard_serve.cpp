/*
 * Runs our side of the selection protocol on one ServeState. Writers put requests in its queue and
 * wake the serving side, where serve_publish_requests takes the clipboard and stores the content;
 * handle_event then answers other clients' conversion requests from it. Content above the
 * threshold goes out as a transfer that moves one chunk each time the requestor deletes the
 * property, and expire_transfers drops those that stall. queue_mutex guards just the queue and the
 * accepting flag; the content and the transfers are used without a lock and so belong to one
 * thread.
 */
#include "platform/linux/x11_clipboard_serve.hpp"

#include <algorithm>
#include <unistd.h>

namespace corvanta::platform::x11 {

using Clock = std::chrono::steady_clock;

void wake(ServeState& state)
{
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = write(state.wake_fd, &one, sizeof one);
}

// Returns false when accepting is off; the request is then not queued and its promise stays unset,
// so the caller must not wait on it. The wake comes after unlocking, so the woken side does not
// run into a mutex still held here.
bool queue_publish_request(ServeState& state, std::shared_ptr<PublishRequest> request)
{
    {
        std::lock_guard lock(state.queue_mutex);
        if (!state.accepting)
            return false;
        state.queue.push_back(std::move(request));
    }
    wake(state);
    return true;
}

void reject_publish_requests(ServeState& state)
{
    // The flag and the queue change under one lock: a request is either in the queue and failed
    // here or turned away, so none is left waiting without an answer.
    std::lock_guard lock(state.queue_mutex);
    state.accepting = false;
    for (auto& request : state.queue)
        request->done.set_value(fail(clipboard_error(ClipboardErrorCode::ConnectionLost,
                                                     "The clipboard thread has ended")));
    state.queue.clear();
}

namespace {

// The server's current time, from the notification of an empty property append
// (ICCCM asks owners not to use CurrentTime).
Time server_time(ServeState& state)
{
    Display* display = state.display.get();
    AwaitedProperty probe{state.window, state.atoms.time_probe};
    XChangeProperty(display, state.window, probe.atom, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    if (!wait_for_event(display, event, is_new_property_value, reinterpret_cast<XPointer>(&probe),
                        Clock::now() + std::chrono::seconds(1)))
        return CurrentTime;
    return event.xproperty.time;
}

Status take_ownership(ServeState& state, OwnContent content)
{
    Display* display = state.display.get();
    Time now = server_time(state);
    XSetSelectionOwner(display, state.atoms.clipboard, state.window, now);
    // The server ignores a takeover with a stale time without an error, so the owner is asked
    // back. The stored content changes only after this check, and a failed write leaves it as it
    // was.
    if (XGetSelectionOwner(display, state.atoms.clipboard) != state.window)
        return fail(clipboard_error(ClipboardErrorCode::Refused, "The X server did not hand over the clipboard"));
    state.kind = content.kind;
    // A new string rather than a changed one: transfers under way hold their own reference and
    // finish with the old bytes.
    state.content = std::make_shared<const std::string>(std::move(content.bytes));
    state.latin1.reset();
    state.owned_at = now;
    return {};
}

std::vector<Atom> offered_targets(const ServeState& state)
{
    const Atoms& atoms = state.atoms;
    if (state.kind == OwnContent::Kind::Png)
        return {atoms.targets, atoms.timestamp, atoms.image_png};
    return {atoms.targets, atoms.timestamp, atoms.utf8_string, atoms.text_plain_utf8, XA_STRING};
}

// The content in the requested target, or none when we cannot give it.
std::shared_ptr<const std::string> converted(ServeState& state, Atom target)
{
    const Atoms& atoms = state.atoms;
    if (state.kind == OwnContent::Kind::Png)
        return target == atoms.image_png ? state.content : nullptr;
    if (target == atoms.utf8_string || target == atoms.text_plain_utf8)
        return state.content;
    if (target != XA_STRING)
        return nullptr;
    if (!state.latin1)
        state.latin1 = std::make_shared<const std::string>(utf8_to_latin1(*state.content));
    return state.latin1;
}

void send_data(ServeState& state, Window requestor, Atom property, Atom type,
               std::shared_ptr<const std::string> data)
{
    Display* display = state.display.get();
    if (data->size() <= state.options.incr_threshold) {
        XChangeProperty(display, requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data->data()), static_cast<int>(data->size()));
        return;
    }
    // A repeated request restarts the pair; continue_transfer takes the first match, so an old
    // entry would go on feeding old data.
    std::erase_if(state.transfers, [&](const Transfer& transfer) {
        return transfer.requestor == requestor && transfer.property == property;
    });
    // Selected before the marker is written, or the deletion that asks for the first chunk could
    // be missed.
    XSelectInput(display, requestor, PropertyChangeMask);
    long size = static_cast<long>(data->size());
    XChangeProperty(display, requestor, property, state.atoms.incr, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&size), 1);
    state.transfers.push_back(Transfer{requestor, property, type, std::move(data), 0, Clock::now()});
}

bool answer(ServeState& state, const XSelectionRequestEvent& request, Atom property)
{
    Display* display = state.display.get();
    const Atoms& atoms = state.atoms;
    if (request.selection != atoms.clipboard || request.owner != state.window || !state.content)
        return false;
    if (request.time != CurrentTime && request.time < state.owned_at)
        return false;
    if (request.target == atoms.targets) {
        auto targets = offered_targets(state);
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(targets.data()), static_cast<int>(targets.size()));
        return true;
    }
    if (request.target == atoms.timestamp) {
        long time = static_cast<long>(state.owned_at);
        XChangeProperty(display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&time), 1);
        return true;
    }
    auto data = converted(state, request.target);
    if (!data)
        return false;
    send_data(state, request.requestor, property, request.target, std::move(data));
    return true;
}

void serve_request(ServeState& state, const XSelectionRequestEvent& request)
{
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // Obsolete requestors pass no property and expect the target's name.
    Atom property = request.property == None ? request.target : request.property;
    // The property is written before the reply goes out, since the requestor reads it on receiving
    // the event. A refusal is answered too, with None, so the requestor need not run into its
    // time-out.
    reply.property = answer(state, request, property) ? property : None;
    XSendEvent(state.display.get(), request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

void release_requestor(ServeState& state, Window requestor)
{
    bool still_used = std::any_of(state.transfers.begin(), state.transfers.end(),
                                  [&](const Transfer& transfer) { return transfer.requestor == requestor; });
    if (!still_used)
        XSelectInput(state.display.get(), requestor, NoEventMask);
}

// The requestor deleted the property: the next chunk, and an empty one at the end.
void continue_transfer(ServeState& state, const XPropertyEvent& event)
{
    if (event.state != PropertyDelete)
        return;
    auto found = std::find_if(state.transfers.begin(), state.transfers.end(), [&](const Transfer& transfer) {
        return transfer.requestor == event.window && transfer.property == event.atom;
    });
    if (found == state.transfers.end())
        return;
    // With 64 KiB chunks, 300000 bytes go out as four of 65536, one of 37856, then min(65536, 0) =
    // 0, the empty one that ends the transfer.
    std::size_t chunk = std::min(state.options.incr_chunk, found->data->size() - found->offset);
    XChangeProperty(state.display.get(), found->requestor, found->property, found->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(found->data->data() + found->offset),
                    static_cast<int>(chunk));
    found->offset += chunk;
    found->last_activity = Clock::now();
    if (chunk == 0) {
        // Copied because erase invalidates found, and released after erasing, or the finished
        // transfer would count as still using the window.
        Window requestor = found->requestor;
        state.transfers.erase(found);
        release_requestor(state, requestor);
    }
}

}

void serve_publish_requests(ServeState& state)
{
    std::deque<std::shared_ptr<PublishRequest>> requests;
    {
        std::lock_guard lock(state.queue_mutex);
        // Swapped out so that writers are not blocked while take_ownership waits for the server.
        requests.swap(state.queue);
    }
    for (auto& request : requests)
        request->done.set_value(take_ownership(state, std::move(request->content)));
}

bool handle_event(ServeState& state, XEvent& event)
{
    // XFixes numbers its events from a base known at run time, so this cannot be a case label.
    // True tells the caller that the clipboard ownership changed.
    if (event.type == state.xfixes_event_base + XFixesSelectionNotify) {
        auto& notify = reinterpret_cast<XFixesSelectionNotifyEvent&>(event);
        return notify.selection == state.atoms.clipboard;
    }
    switch (event.type) {
    case SelectionRequest:
        serve_request(state, event.xselectionrequest);
        break;
    case SelectionClear:
        // A clear older than our latest takeover is skipped: if we owned at 1000, lost it at 1500
        // and took it again at 2000, the event stamped 1500 must not wipe the new content.
        if (event.xselectionclear.selection == state.atoms.clipboard &&
            event.xselectionclear.time >= state.owned_at) {
            state.content.reset();
            state.latin1.reset();
        }
        break;
    case PropertyNotify:
        continue_transfer(state, event.xproperty);
        break;
    default:
        break;
    }
    return false;
}

void expire_transfers(ServeState& state, Clock::time_point now)
{
    std::vector<Window> released;
    std::erase_if(state.transfers, [&](const Transfer& transfer) {
        bool stale = now - transfer.last_activity > state.options.transfer_timeout;
        if (stale)
            released.push_back(transfer.requestor);
        return stale;
    });
    // After the erase, because release_requestor looks through the remaining transfers.
    for (Window requestor : released)
        release_requestor(state, requestor);
}

std::string utf8_to_latin1(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length; 0 marks a stray continuation or invalid byte,
        // which becomes one '?' and moves on by one byte.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool complete = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; complete && k < length; ++k)
            complete = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!complete) {
            result += '?';
            ++i;
            continue;
        }
        // Leads 0xC2 and 0xC3 cover U+0080 to U+00FF: C3 A9 gives (3 << 6) | 0x29 = 0xE9. A longer
        // sequence such as E2 82 AC becomes a single '?'.
        if (length == 1)
            result += static_cast<char>(lead);
        else if (length == 2 && lead >= 0xC2 && lead <= 0xC3)
            result += static_cast<char>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
        else
            result += '?';
        i += length;
    }
    return result;
}

}
