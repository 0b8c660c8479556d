#include "platform/keyboard_layout.hpp"
#include "platform/linux/x11_key_table.hpp"

#include <array>
#include <memory>
#include <utility>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-x11.h>

namespace corvanta::platform {

namespace {

// Dead keys show the character they put over a letter, in its spacing form.
std::optional<std::uint32_t> spacing_form(xkb_keysym_t keysym)
{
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

struct Layout {
    std::shared_ptr<xkb_keymap> keymap;
    std::shared_ptr<xkb_state> state;
};

std::optional<Layout> read_layout()
{
    std::shared_ptr<xcb_connection_t> connection(xcb_connect(nullptr, nullptr), xcb_disconnect);
    if (!connection || xcb_connection_has_error(connection.get()))
        return std::nullopt;
    if (!xkb_x11_setup_xkb_extension(connection.get(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return std::nullopt;
    std::shared_ptr<xkb_context> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS), xkb_context_unref);
    std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection.get());
    if (!context || device < 0)
        return std::nullopt;
    std::shared_ptr<xkb_keymap> keymap(
        xkb_x11_keymap_new_from_device(context.get(), connection.get(), device, XKB_KEYMAP_COMPILE_NO_FLAGS), xkb_keymap_unref);
    if (!keymap)
        return std::nullopt;
    std::shared_ptr<xkb_state> state(xkb_x11_state_new_from_device(keymap.get(), connection.get(), device), xkb_state_unref);
    if (!state)
        return std::nullopt;
    return Layout { keymap, state };
}

}

VirtualKeyCharacter read_x11_keyboard_layout()
{
    auto layout = read_layout();
    if (!layout)
        return {};
    return [layout = *layout](std::uint32_t virtual_key) -> std::optional<std::uint32_t> {
        int keycode = x11_keycode_of_virtual_key(virtual_key);
        if (!keycode)
            return std::nullopt;
        xkb_layout_index_t group = xkb_state_key_get_layout(layout.state.get(), keycode);
        if (group == XKB_LAYOUT_INVALID)
            return std::nullopt;
        const xkb_keysym_t* syms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(layout.keymap.get(), keycode, group, 0, &syms) < 1)
            return std::nullopt;
        if (auto dead = spacing_form(syms[0]))
            return dead;
        std::uint32_t character = xkb_keysym_to_utf32(syms[0]);
        return character ? std::optional<std::uint32_t>(character) : std::nullopt;
    };
}

}
