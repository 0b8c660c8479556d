/*
 * Sends synthetic key presses and releases to the X server through the XTest extension, over a
 * display connection of its own. When the layout has no key for a symbol, a press temporarily
 * gives that symbol to an unused keycode, and the matching release takes it away again, so callers
 * must follow each Down with an Up. If the display or the extension is missing, this is logged
 * once at construction and later sends do nothing.
 */
#include "platform/keys.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <mutex>

#include "support/log.hpp"

namespace corvanta::platform {

namespace {

KeySym keysym_of(Key key)
{
    switch (key) {
    case Key::ControlLeft: return XK_Control_L;
    case Key::V: return XK_v;
    case Key::Tab: return XK_Tab;
    case Key::Return: return XK_Return;
    }
    return NoSymbol;
}

// A keycode with no symbols at all, from the top of the range, so a layout
// without a "v" can still paste; 0 when every keycode is taken.
KeyCode spare_keycode(Display* display)
{
    int min_code = 0;
    int max_code = 0;
    XDisplayKeycodes(display, &min_code, &max_code);
    int per_code = 0;
    // The array holds per_code symbols for each keycode, starting at min_code. With min_code 8 and
    // per_code 7, the symbols of keycode 255 start at index (255 - 8) * 7 = 1729.
    KeySym* map = XGetKeyboardMapping(display, KeyCode(min_code), max_code - min_code + 1, &per_code);
    if (!map)
        return 0;
    KeyCode found = 0;
    for (int code = max_code; code >= min_code && !found; --code) {
        bool empty = true;
        for (int level = 0; level < per_code; ++level)
            empty = empty && map[(code - min_code) * per_code + level] == NoSymbol;
        if (empty)
            found = KeyCode(code);
    }
    XFree(map);
    return found;
}

class XTestKeyInjector final : public KeyInjector {
public:
    XTestKeyInjector()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display) {
            log::err("Key presses cannot be sent: no X display");
            return;
        }
        int event_base = 0, error_base = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(m_display, &event_base, &error_base, &major, &minor)) {
            log::err("Key presses cannot be sent: the X server has no XTest extension");
            XCloseDisplay(m_display);
            // A null display marks the injector as unusable; both send and the destructor test for
            // it.
            m_display = nullptr;
        }
    }

    ~XTestKeyInjector() override
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    void send(Key key, KeyMotion motion) override
    {
        // Guards the connection and m_borrowed, which a press and its release share.
        std::lock_guard lock(m_mutex);
        if (!m_display)
            return;
        KeySym symbol = keysym_of(key);
        KeyCode code = XKeysymToKeycode(m_display, symbol);
        if (code == 0) {
            code = spare_keycode(m_display);
            if (code == 0)
                return;
            bind(code, symbol);
            m_borrowed = code;
        }
        // The last argument is a delay, and CurrentTime is 0, so the event is sent without one.
        XTestFakeKeyEvent(m_display, code, motion == KeyMotion::Down ? True : False, CurrentTime);
        XFlush(m_display);
        // The borrowed keycode keeps its symbol until the key is up again.
        if (motion == KeyMotion::Up && code == m_borrowed) {
            bind(code, NoSymbol);
            m_borrowed = 0;
        }
    }

private:
    void bind(KeyCode code, KeySym symbol)
    {
        KeySym symbols[1] = { symbol };
        XChangeKeyboardMapping(m_display, code, 1, symbols, 1);
        // Waits until the server has processed the new mapping; False keeps events already queued.
        XSync(m_display, False);
    }

    std::mutex m_mutex;
    Display* m_display = nullptr;
    // 0 means that nothing is borrowed; it is never a valid keycode.
    KeyCode m_borrowed = 0;
};

}

std::shared_ptr<KeyInjector> make_xtest_key_injector() { return std::make_shared<XTestKeyInjector>(); }

}
