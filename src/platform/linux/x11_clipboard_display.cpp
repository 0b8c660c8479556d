/*
 * Opens and closes X connections and offers the property, atom and event helpers that the reading
 * and serving code build on. A registry maps each open Display to a lost flag; the process-wide
 * Xlib error handlers look a display up there to tell our connections from those of others.
 * open_display has to install the handlers and register the display before the rest is used,
 * because display_lost counts an unregistered display as lost and wait_for_event then gives up at
 * once.
 */
#include "platform/linux/x11_clipboard_xlib.hpp"

#include <map>
#include <mutex>
#include <poll.h>
#include <unistd.h>

#include "platform/clipboard.hpp"

namespace corvanta::platform::x11 {

namespace {

struct DisplayState {
    std::atomic<bool> lost{false};
};

std::mutex g_registry_mutex;
std::map<Display*, std::shared_ptr<DisplayState>> g_registry;
XErrorHandler g_previous_handler = nullptr;
XIOErrorHandler g_previous_io_handler = nullptr;

// Hands out a shared copy, so a handler can still set the flag after the mutex is released, even
// if the entry is erased meanwhile.
std::shared_ptr<DisplayState> find_state(Display* display)
{
    std::lock_guard lock(g_registry_mutex);
    auto found = g_registry.find(display);
    return found == g_registry.end() ? nullptr : found->second;
}

// Protocol errors on our connections (a requestor window that vanished, an
// owner gone before we asked it) are expected; Xlib's default would exit.
int ignore_error(Display* display, XErrorEvent* error)
{
    if (find_state(display))
        return 0;
    return g_previous_handler ? g_previous_handler(display, error) : 0;
}

void flag_lost(Display* display, void*)
{
    if (auto state = find_state(display))
        state->lost = true;
}

// Xlib's default handler exits; a lost connection of ours is reported instead.
// Returning lets Xlib call our per-display exit handler and mark the display broken.
int record_io_error(Display* display)
{
    if (auto state = find_state(display)) {
        state->lost = true;
        return 0;
    }
    return g_previous_io_handler ? g_previous_io_handler(display) : 0;
}

void install_error_handler()
{
    static std::once_flag once;
    // Once per process: a second XSetErrorHandler call would return ignore_error itself as the
    // previous handler, and an error on a foreign display would then recurse without end.
    std::call_once(once, [] {
        XInitThreads();
        g_previous_handler = XSetErrorHandler(ignore_error);
        g_previous_io_handler = XSetIOErrorHandler(record_io_error);
    });
}

}

void DisplayCloser::operator()(Display* display) const
{
    if (!display)
        return;
    // Xlib can no longer close a broken connection (it waits for a lock that is
    // never released); its socket is closed and the small record is left behind.
    if (display_lost(display))
        ::close(ConnectionNumber(display));
    else
        XCloseDisplay(display);
    std::lock_guard lock(g_registry_mutex);
    g_registry.erase(display);
}

Result<DisplayHandle> open_display(const std::string& name)
{
    install_error_handler();
    Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!display)
        return fail(clipboard_error(ClipboardErrorCode::ConnectionLost,
                                    "Cannot open the X display " + (name.empty() ? std::string("$DISPLAY") : name)));
    {
        std::lock_guard lock(g_registry_mutex);
        g_registry[display] = std::make_shared<DisplayState>();
    }
    XSetIOErrorExitHandler(display, flag_lost, nullptr);
    return DisplayHandle(display);
}

bool display_lost(Display* display)
{
    auto state = find_state(display);
    return !state || state->lost;
}

Window create_plain_window(Display* display, long event_mask)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = event_mask;
    return XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, CopyFromParent,
                         InputOnly, CopyFromParent, CWEventMask, &attributes);
}

Atoms intern_atoms(Display* display)
{
    const char* names[] = {"CLIPBOARD", "TARGETS", "TIMESTAMP", "MULTIPLE", "INCR", "ATOM_PAIR",
                           "UTF8_STRING", "text/plain;charset=utf-8", "image/png", "image/bmp",
                           "x-kde-passwordManagerHint", "CORVANTA_TIME",
                           "_NET_ACTIVE_WINDOW", "_NET_WM_PID"};
    constexpr int count = sizeof(names) / sizeof(names[0]);
    Atom atoms[count];
    XInternAtoms(display, const_cast<char**>(names), count, False, atoms);
    // Filled by position: a name added to the array needs its place in this list and in the field
    // order of Atoms.
    return Atoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7],
                 atoms[8], atoms[9], atoms[10], atoms[11], atoms[12], atoms[13]};
}

// An empty optional means the property is missing or could not be read; an existing property of
// zero bytes comes back as a Property with its type set, and read_incr needs that difference to
// find the end of a transfer.
Result<std::optional<Property>> read_property(Display* display, Window window, Atom property,
                                              bool remove, std::size_t limit)
{
    Property result;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // A first call for the type and size only, then one for all of it.
    if (XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &result.type,
                           &result.format, &count, &remaining, &data) != Success)
        return std::optional<Property>();
    if (data)
        XFree(data);
    if (result.type == None)
        return std::optional<Property>();
    // Left in place: deleting it would ask an INCR sender for the next chunk.
    if (remaining > limit)
        return fail(clipboard_error(ClipboardErrorCode::TooLarge, "The clipboard data is too large"));
    // XGetWindowProperty counts in 32-bit units, so the byte count is rounded up: 10 bytes give
    // (10 + 3) / 4 = 3 units. The server deletes the property only when the read reaches its end.
    long length = static_cast<long>((remaining + 3) / 4);
    if (XGetWindowProperty(display, window, property, 0, length, remove ? True : False,
                           AnyPropertyType, &result.type, &result.format, &count, &remaining,
                           &data) != Success)
        return std::optional<Property>();
    // Xlib returns format 32 as an array of long, 8 bytes each on 64-bit Linux, so the items are
    // copied as unsigned long and not as packed bytes.
    if (result.format == 32) {
        auto* items = reinterpret_cast<unsigned long*>(data);
        result.items.assign(items, items + count);
    } else if (data) {
        result.bytes.assign(reinterpret_cast<char*>(data), count * (result.format / 8));
    }
    if (data)
        XFree(data);
    return std::optional<Property>(std::move(result));
}

bool wait_for_event(Display* display, XEvent& event, EventPredicate predicate, XPointer argument,
                    std::chrono::steady_clock::time_point deadline)
{
    while (!display_lost(display)) {
        // Takes out only the first matching event and leaves the others queued in order; if none
        // matches it also flushes the output buffer, so requests made just before the wait reach
        // the server.
        if (XCheckIfEvent(display, &event, predicate, argument))
            return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watched{ConnectionNumber(display), POLLIN, 0};
        // The cast above drops fractions, so one millisecond is added: with 5.7 ms left the poll
        // gets 6 and does not time out before the deadline.
        if (poll(&watched, 1, static_cast<int>(left.count()) + 1) > 0)
            XEventsQueued(display, QueuedAfterReading);
    }
    return false;
}

Bool is_new_property_value(Display*, XEvent* event, XPointer awaited_property)
{
    auto* awaited = reinterpret_cast<AwaitedProperty*>(awaited_property);
    return event->type == PropertyNotify && event->xproperty.window == awaited->window &&
           event->xproperty.atom == awaited->atom && event->xproperty.state == PropertyNewValue;
}

std::vector<std::string> atom_names(Display* display, const std::vector<Atom>& atoms)
{
    std::vector<std::string> names(atoms.size());
    if (atoms.empty())
        return names;
    std::vector<char*> raw(atoms.size(), nullptr);
    XGetAtomNames(display, const_cast<Atom*>(atoms.data()), static_cast<int>(atoms.size()), raw.data());
    // A name that could not be fetched stays an empty string, keeping names[i] matched to
    // atoms[i].
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i]) {
            names[i] = raw[i];
            XFree(raw[i]);
        }
    }
    return names;
}

}
