/*
 * Answers which character a virtual key gives without modifiers under the keyboard layout active
 * at that moment. Opening connects to the X server, loads the keymap and state, and subscribes to
 * layout changes; if a required step fails, the caller gets an empty result. Each question then
 * drains the waiting events, reloads the keymap if one of them calls for it, and looks the key up.
 * The returned function shares ownership of the connection, and a mutex covers the whole question,
 * because draining changes the state that the lookup reads.
 */
#include "platform/keyboard_layout.hpp"
#include "platform/linux/x11_key_table.hpp"

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <xcb/xcb.h>
// The XKB protocol header names a member "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-x11.h>

namespace corvanta::platform {

namespace {

// Dead keys show the character they put over a letter, in its spacing form.
std::optional<std::uint32_t> spacing_form(xkb_keysym_t keysym)
{
    // Maps keysyms to Unicode code points, for example dead_acute to U+00B4. A dead key not listed
    // here gets no special treatment and goes on to the ordinary conversion.
    static constexpr std::array<std::pair<xkb_keysym_t, std::uint32_t>, 10> dead { {
        { XKB_KEY_dead_grave, 0x60 }, { XKB_KEY_dead_acute, 0xB4 }, { XKB_KEY_dead_circumflex, 0x5E },
        { XKB_KEY_dead_tilde, 0x7E }, { XKB_KEY_dead_diaeresis, 0xA8 }, { XKB_KEY_dead_cedilla, 0xB8 },
        { XKB_KEY_dead_abovering, 0x2DA }, { XKB_KEY_dead_caron, 0x2C7 }, { XKB_KEY_dead_macron, 0xAF },
        { XKB_KEY_dead_doubleacute, 0x2DD },
    } };
    for (auto [sym, character] : dead)
        if (sym == keysym)
            return character;
    return std::nullopt;
}

// The server's keymap and XKB state over a connection of its own. Group
// switches and new keymaps (setxkbmap, another keyboard) are read from the
// events waiting on that connection each time a character is asked for, so
// the answer follows the active layout without a watch on the main loop;
// only those events are selected, so few wait between two questions.
class Layout {
public:
    static std::shared_ptr<Layout> open()
    {
        auto layout = std::make_shared<Layout>();
        // xcb_connect reports failure through an error object rather than null, and that object
        // must be released with xcb_disconnect as well, so the deleter is attached before the
        // check.
        layout->m_connection.reset(xcb_connect(nullptr, nullptr), xcb_disconnect);
        xcb_connection_t* connection = layout->m_connection.get();
        if (!connection || xcb_connection_has_error(connection))
            return nullptr;
        // Also stores the number of the first XKB event, by which follow_changes recognises the
        // events meant for it.
        if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &layout->m_first_event, nullptr))
            return nullptr;
        layout->m_context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS), xkb_context_unref);
        layout->m_device = xkb_x11_get_core_keyboard_device_id(connection);
        if (!layout->m_context || layout->m_device < 0 || !layout->load())
            return nullptr;
        constexpr std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY
            | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
        // Only group changes are wanted: without this restriction each press of Shift or Ctrl
        // would queue a state event.
        constexpr std::uint16_t group_parts = XCB_XKB_STATE_PART_GROUP_STATE | XCB_XKB_STATE_PART_GROUP_BASE
            | XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
        xcb_xkb_select_events_details_t details {};
        // The "affect" field says which bits the request changes, the other field gives their new
        // value; using the same mask in both switches exactly these on.
        details.affectState = group_parts;
        details.stateDetails = group_parts;
        details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
        details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
        xcb_xkb_select_events_aux(connection, std::uint16_t(layout->m_device), events, 0, 0, XCB_XKB_MAP_PART_KEY_SYMS,
            XCB_XKB_MAP_PART_KEY_SYMS, &details);
        // Requests wait in a buffer on the client's side; the flush sends the selection now, so
        // that the server starts reporting changes.
        xcb_flush(connection);
        return layout;
    }

    std::optional<std::uint32_t> character(std::uint32_t virtual_key)
    {
        std::lock_guard lock(m_mutex);
        // Has to run before the lookup, which would otherwise use the group and keymap of the
        // previous question.
        follow_changes();
        int keycode = x11_keycode_of_virtual_key(virtual_key);
        if (!keycode || !m_state)
            return std::nullopt;
        // Asks for the group in effect for this key, because a key may have fewer groups than the
        // keyboard as a whole.
        xkb_layout_index_t group = xkb_state_key_get_layout(m_state.get(), keycode);
        if (group == XKB_LAYOUT_INVALID)
            return std::nullopt;
        const xkb_keysym_t* syms = nullptr;
        // Level 0 is the key without Shift or AltGr, so a letter key gives its small letter. Of
        // several symbols on that level only the first is used.
        if (xkb_keymap_key_get_syms_by_level(m_keymap.get(), keycode, group, 0, &syms) < 1)
            return std::nullopt;
        if (auto dead = spacing_form(syms[0]))
            return dead;
        // A result of 0 means that the keysym has no character, as with the function keys.
        std::uint32_t character = xkb_keysym_to_utf32(syms[0]);
        return character ? std::optional<std::uint32_t>(character) : std::nullopt;
    }

private:
    // Builds the keymap and its state in local variables and stores them only when both exist, so
    // the members always belong together and a failure leaves the old pair in place.
    bool load()
    {
        xcb_connection_t* connection = m_connection.get();
        std::shared_ptr<xkb_keymap> keymap(
            xkb_x11_keymap_new_from_device(m_context.get(), connection, m_device, XKB_KEYMAP_COMPILE_NO_FLAGS), xkb_keymap_unref);
        if (!keymap)
            return false;
        std::shared_ptr<xkb_state> state(xkb_x11_state_new_from_device(keymap.get(), connection, m_device), xkb_state_unref);
        if (!state)
            return false;
        m_keymap = std::move(keymap);
        m_state = std::move(state);
        return true;
    }

    // Applies the group switches and new keymaps announced since the last question.
    void follow_changes()
    {
        bool reload = false;
        // The poll does not wait: it returns null when no event is left and also when the
        // connection has failed, in which case the last known layout goes on being used.
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection.get())) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            // The top bit only marks an event sent by another client, so it is masked off. All XKB
            // events share this one number and differ in xkbType.
            if ((event->response_type & 0x7f) != m_first_event)
                continue;
            auto* xkb = reinterpret_cast<xcb_xkb_state_notify_event_t*>(event);
            if (xkb->xkbType == XCB_XKB_STATE_NOTIFY && m_state)
                xkb_state_update_mask(m_state.get(), xkb->baseMods, xkb->latchedMods, xkb->lockedMods, xkb->baseGroup,
                    xkb->latchedGroup, xkb->lockedGroup);
            else if (xkb->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkb->xkbType == XCB_XKB_MAP_NOTIFY)
                reload = true;
        }
        // A failed reload keeps the layout read before.
        if (reload)
            load();
    }

    std::mutex m_mutex;
    // Members are destroyed in reverse order: state, keymap and context go first, the connection
    // last.
    std::shared_ptr<xcb_connection_t> m_connection;
    std::shared_ptr<xkb_context> m_context;
    std::shared_ptr<xkb_keymap> m_keymap;
    std::shared_ptr<xkb_state> m_state;
    std::int32_t m_device = -1;
    std::uint8_t m_first_event = 0;
};

}

VirtualKeyCharacter read_x11_keyboard_layout()
{
    auto layout = Layout::open();
    if (!layout)
        return {};
    // The captured pointer keeps the connection open for as long as a copy of the function exists.
    return [layout](std::uint32_t virtual_key) { return layout->character(virtual_key); };
}

}
