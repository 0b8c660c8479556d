#include "paste_target.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

namespace corvanta::testing {

struct PasteTarget::Connection {
    Display* display = nullptr;
    Window window = 0;
    Atom clipboard = 0;
    Atom utf8 = 0;
    Atom property = 0;
    Clock::time_point key_at;
};

namespace {

bool wait_for_map(Display* display, Window window)
{
    for (int round = 0; round < 200; ++round) {
        XEvent event;
        if (XCheckTypedWindowEvent(display, window, MapNotify, &event))
            return true;
        pollfd descriptor { ConnectionNumber(display), POLLIN, 0 };
        ::poll(&descriptor, 1, 10);
    }
    return false;
}

std::string read_property(Display* display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &remaining, &data) != Success)
        return "(unreadable)";
    std::string text = data ? std::string(reinterpret_cast<char*>(data), count) : std::string();
    if (data)
        XFree(data);
    return text;
}

}

PasteTarget::PasteTarget(const std::string& display) : m_connection(std::make_unique<Connection>())
{
    auto& c = *m_connection;
    c.display = XOpenDisplay(display.c_str());
    if (!c.display)
        return;
    c.window = XCreateSimpleWindow(c.display, DefaultRootWindow(c.display), 0, 0, 200, 100, 0, 0, 0);
    XSelectInput(c.display, c.window, KeyPressMask | StructureNotifyMask);
    c.clipboard = XInternAtom(c.display, "CLIPBOARD", False);
    c.utf8 = XInternAtom(c.display, "UTF8_STRING", False);
    c.property = XInternAtom(c.display, "PASTE_TARGET", False);
    XMapWindow(c.display, c.window);
    XFlush(c.display);
    if (!wait_for_map(c.display, c.window))
        return;
    XSetInputFocus(c.display, c.window, RevertToParent, CurrentTime);
    XSync(c.display, False);
    m_ready = true;
    m_thread = std::thread([this] { run(); });
}

PasteTarget::~PasteTarget()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_connection->display)
        XCloseDisplay(m_connection->display);
}

void PasteTarget::run()
{
    auto& c = *m_connection;
    while (true) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
        }
        if (!XPending(c.display)) {
            pollfd descriptor { ConnectionNumber(c.display), POLLIN, 0 };
            ::poll(&descriptor, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(c.display, &event);
        if (event.type == KeyPress) {
            const auto arrived = Clock::now();
            KeySym symbol = XLookupKeysym(&event.xkey, 0);
            const char* name = XKeysymToString(symbol);
            std::lock_guard lock(m_mutex);
            m_log.emplace_back(name ? name : "?");
            if (symbol == XK_v && (event.xkey.state & ControlMask)) {
                c.key_at = arrived;
                XConvertSelection(c.display, c.clipboard, c.utf8, c.property, c.window, event.xkey.time);
                XFlush(c.display);
            }
        } else if (event.type == SelectionNotify) {
            std::string text = event.xselection.property == None ? "(refused)" : read_property(c.display, c.window, c.property);
            std::lock_guard lock(m_mutex);
            m_log.push_back("paste:" + text);
            m_pastes.push_back({ c.key_at, Clock::now(), text });
        }
    }
}

std::vector<std::string> PasteTarget::log()
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

std::vector<PasteTarget::Paste> PasteTarget::pastes()
{
    std::lock_guard lock(m_mutex);
    return m_pastes;
}

bool PasteTarget::wait_for_log(std::size_t count, std::chrono::milliseconds timeout)
{
    const auto until = Clock::now() + timeout;
    while (Clock::now() < until) {
        if (log().size() >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return log().size() >= count;
}

void PasteTarget::clear()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
    m_pastes.clear();
}

}
