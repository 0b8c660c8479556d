// Global shortcuts through passive key grabs on the root window of the GDK
// display. Each combination is grabbed once per state of the lock keys
// (Caps Lock, Num Lock, Scroll Lock), so a shortcut works whatever lights are
// on; the key events come back through a GDK filter on the root window.
#include "platform/global_shortcuts.hpp"
#include "platform/linux/x11_key_table.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <vector>

#undef Status // Xlib's macro; ours is corvanta::Status

namespace corvanta::platform {

namespace {

// Lock keys are left out here and added by lock_variants() when grabbing. Ctrl+Alt gives 4 | 8 =
// 12.
unsigned int x11_modifiers(std::uint32_t modifiers)
{
    unsigned int mask = 0;
    if (modifiers & shortcut_modifier::ctrl)
        mask |= ControlMask;
    if (modifiers & shortcut_modifier::shift)
        mask |= ShiftMask;
    if (modifiers & shortcut_modifier::alt)
        mask |= Mod1Mask;
    if (modifiers & shortcut_modifier::super)
        mask |= Mod4Mask;
    return mask;
}

// Removes lock and other bits from an event's state before it is compared with a grab. Ctrl+Shift
// with Caps Lock on arrives as 7 and is reduced to 5.
constexpr unsigned int shortcut_mask = ControlMask | ShiftMask | Mod1Mask | Mod4Mask;

// The modifier bit a lock key is mapped to on this server, 0 when none.
unsigned int modifier_of(Display* display, KeySym keysym)
{
    KeyCode code = XKeysymToKeycode(display, keysym);
    XModifierKeymap* map = XGetModifierMapping(display);
    unsigned int mask = 0;
    // The map holds eight rows of max_keypermod key codes, with 0 in unused slots, so a key code
    // of 0 must not be searched for. With four codes per row, a match at index 17 is in row 4 and
    // gives 1 << 4 = 16.
    for (int modifier = 0; map && code && modifier < 8 && !mask; ++modifier)
        for (int index = 0; index < map->max_keypermod; ++index)
            if (map->modifiermap[modifier * map->max_keypermod + index] == code)
                mask = 1u << modifier;
    if (map)
        XFreeModifiermap(map);
    return mask;
}

class X11GlobalShortcuts final : public GlobalShortcuts {
public:
    X11GlobalShortcuts(GdkDisplay* gdk_display) : m_gdk_display(gdk_display)
    {
        // Without a display the object still exists, but m_display stays null and
        // register_shortcut() refuses each request.
        if (!m_gdk_display)
            return;
        m_display = GDK_DISPLAY_XDISPLAY(m_gdk_display);
        m_root = DefaultRootWindow(m_display);
        // A held key then repeats presses without releases in between, which
        // lets a press that is already down be told apart and ignored.
        XkbSetDetectableAutoRepeat(m_display, True, nullptr);
        gdk_window_add_filter(gdk_get_default_root_window(), &X11GlobalShortcuts::filter, this);
    }

    ~X11GlobalShortcuts() override
    {
        // The filter holds a raw pointer to this object, so it must not outlive it. GDK finds it
        // by the same function and data pair that was added.
        if (m_display)
            gdk_window_remove_filter(gdk_get_default_root_window(), &X11GlobalShortcuts::filter, this);
    }

    Status register_shortcut(const GlobalShortcut& shortcut, ShortcutHandler handler) override
    {
        if (!m_display)
            return fail("Global shortcuts need an X11 display");
        auto keycode = TRY(keycode_of(shortcut.key));
        unsigned int mask = x11_modifiers(shortcut.modifiers);
        // Duplicates are judged by key code and modifiers, so two key names that resolve to the
        // same key also collide.
        for (const auto& grab : m_grabs)
            if (grab.keycode == keycode && grab.mask == mask)
                return fail("The shortcut " + describe(shortcut) + " is already registered");
        gdk_x11_display_error_trap_push(m_gdk_display);
        // Events are reported relative to the root window, where the filter listens. The
        // asynchronous modes keep keyboard and pointer events flowing during a grab.
        for (unsigned int locks : lock_variants())
            XGrabKey(m_display, keycode, mask | locks, m_root, False, GrabModeAsync, GrabModeAsync);
        // Grab errors arrive asynchronously, so the round trip collects them while the trap is
        // still in place.
        XSync(m_display, False);
        if (int error = gdk_x11_display_error_trap_pop(m_gdk_display)) {
            // Some lock variants may have been grabbed before another failed; this releases them,
            // so a failed registration leaves none behind.
            ungrab(keycode, mask);
            if (error == BadAccess)
                return fail("The shortcut " + describe(shortcut) + " is held by another application");
            return fail("The shortcut " + describe(shortcut) + " cannot be grabbed (X error " + std::to_string(error) + ")");
        }
        // Stored only after the grabs succeeded, so a failed registration leaves no entry to match
        // events.
        m_grabs.push_back({ shortcut, keycode, mask, std::move(handler), false });
        return {};
    }

    Status unregister_shortcut(const GlobalShortcut& shortcut) override
    {
        for (auto grab = m_grabs.begin(); grab != m_grabs.end(); ++grab) {
            if (grab->shortcut != shortcut)
                continue;
            ungrab(grab->keycode, grab->mask);
            // Erasing invalidates the iterator, so the loop must end here.
            m_grabs.erase(grab);
            return {};
        }
        return fail("The shortcut " + describe(shortcut) + " is not registered");
    }

private:
    struct Grab {
        GlobalShortcut shortcut;
        int keycode;
        unsigned int mask;
        ShortcutHandler handler;
        // True between the reported press and its release; tells auto-repeat from a new press and
        // lets a release find its grab.
        bool down;
    };

    // Builds the name used in error messages, in a fixed modifier order: ctrl and shift with
    // "KeyK" give "Ctrl+Shift+KeyK".
    static std::string describe(const GlobalShortcut& shortcut)
    {
        std::string text;
        for (auto [bit, word] : { std::pair { shortcut_modifier::ctrl, "Ctrl" }, { shortcut_modifier::shift, "Shift" },
                 { shortcut_modifier::alt, "Alt" }, { shortcut_modifier::super, "Super" } })
            if (shortcut.modifiers & bit)
                text += std::string(word) + "+";
        return text + shortcut.key;
    }

    Result<int> keycode_of(const std::string& key) const
    {
        auto place = x11_key_place(key);
        int keycode = 0;
        if (place && place->keycode)
            keycode = place->keycode;
        else if (place && place->keysym)
            keycode = XKeysymToKeycode(m_display, place->keysym);
        // Covers both a name the table does not know and a key symbol that no key on this keyboard
        // produces. X key codes start at 8, so 0 cannot be a real key.
        if (keycode == 0)
            return fail("Unknown key " + key);
        return keycode;
    }

    std::vector<unsigned int> lock_variants() const
    {
        unsigned int locks[] = { LockMask, modifier_of(m_display, XK_Num_Lock), modifier_of(m_display, XK_Scroll_Lock) };
        std::vector<unsigned int> variants { 0 };
        for (unsigned int lock : locks) {
            if (!lock)
                continue;
            // Each lock doubles the list, and count is fixed beforehand so that new entries are
            // not visited again. With Caps Lock on 2 and Num Lock on 16, {0} grows to {0, 2} and
            // then {0, 2, 16, 18}.
            for (size_t index = 0, count = variants.size(); index < count; ++index)
                variants.push_back(variants[index] | lock);
        }
        return variants;
    }

    void ungrab(int keycode, unsigned int mask)
    {
        // Errors are dropped because this also runs after a partly failed registration, when some
        // variants may not be held.
        gdk_x11_display_error_trap_push(m_gdk_display);
        for (unsigned int locks : lock_variants())
            XUngrabKey(m_display, keycode, mask | locks, m_root);
        XSync(m_display, False);
        gdk_x11_display_error_trap_pop_ignored(m_gdk_display);
    }

    static GdkFilterReturn filter(GdkXEvent* native, GdkEvent*, gpointer data)
    {
        auto* event = static_cast<XEvent*>(native);
        if (event->type != KeyPress && event->type != KeyRelease)
            return GDK_FILTER_CONTINUE;
        // Removing a handled event keeps GDK from processing it further; other key events continue
        // as usual.
        return static_cast<X11GlobalShortcuts*>(data)->handle(event->xkey) ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
    }

    bool handle(const XKeyEvent& key)
    {
        bool pressed = key.type == KeyPress;
        for (auto& grab : m_grabs) {
            if (grab.keycode != static_cast<int>(key.keycode))
                continue;
            // A release counts whatever modifiers were let go first.
            if (pressed ? grab.mask != (key.state & shortcut_mask) : !grab.down)
                continue;
            // Auto-repeat: the key is still down, so this is no new press.
            if (pressed && grab.down)
                return true;
            grab.down = pressed;
            // The handler may unregister its own shortcut, which destroys the grab, so a copy is
            // called and the grab is not touched afterwards. The down flag is set first for the
            // same reason.
            auto handler = grab.handler;
            handler(pressed ? ShortcutKeyState::Pressed : ShortcutKeyState::Released);
            return true;
        }
        return false;
    }

    GdkDisplay* m_gdk_display = nullptr;
    Display* m_display = nullptr;
    Window m_root = 0;
    std::vector<Grab> m_grabs;
};

}

std::shared_ptr<GlobalShortcuts> make_x11_global_shortcuts()
{
    GdkDisplay* display = gdk_display_get_default();
    // On another GDK backend, such as Wayland, the X11 calls would be invalid. The caller still
    // gets an object, whose registrations fail with a message.
    if (display && !GDK_IS_X11_DISPLAY(display))
        display = nullptr;
    return std::make_shared<X11GlobalShortcuts>(display);
}

}
