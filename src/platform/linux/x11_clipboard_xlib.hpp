#pragma once
// Private to the X11 clipboard: the Xlib headers, the display connections that
// survive protocol and I/O errors, the atoms we use and property reads.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/Xfixes.h>
// Xlib defines Status as a macro, which would rename corvanta::Status.
#undef Status

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/result.hpp"

namespace corvanta::platform::x11 {

struct DisplayCloser {
    void operator()(Display* display) const;
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// Opens a connection whose protocol errors are recorded instead of ending the
// process, and whose loss is flagged instead of calling exit().
Result<DisplayHandle> open_display(const std::string& name);
// True once the connection broke; no Xlib call on it does anything useful after that.
bool display_lost(Display* display);

// An unmapped window of our own, for owning selections and receiving properties.
Window create_plain_window(Display* display, long event_mask);

struct Atoms {
    Atom clipboard, targets, timestamp, multiple, incr, atom_pair, utf8_string, text_plain_utf8,
        image_png, image_bmp, secret_hint, time_probe, net_active_window, net_wm_pid;
};
Atoms intern_atoms(Display* display);

struct Property {
    Atom type = None;
    int format = 0;
    std::string bytes;                 // format 8 and 16 data
    std::vector<unsigned long> items;  // format 32 data
    std::size_t size() const { return format == 32 ? items.size() * 4 : bytes.size(); }
};
// Reads a whole property, deleting it afterwards when asked. Nothing when the
// property or the window does not exist; an error when it exceeds the limit
// (the property then stays).
Result<std::optional<Property>> read_property(Display* display, Window window, Atom property,
                                              bool remove, std::size_t limit);

// Waits for a queued or arriving event that the predicate accepts, until the deadline.
using EventPredicate = Bool (*)(Display*, XEvent*, XPointer);
bool wait_for_event(Display* display, XEvent& event, EventPredicate predicate, XPointer argument,
                    std::chrono::steady_clock::time_point deadline);

// Awaits the PropertyNotify of a new value of one property of one window.
struct AwaitedProperty {
    Window window;
    Atom atom;
};
Bool is_new_property_value(Display* display, XEvent* event, XPointer awaited_property);

// Atom names in one round trip.
std::vector<std::string> atom_names(Display* display, const std::vector<Atom>& atoms);

}
