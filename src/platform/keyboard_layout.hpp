#pragma once
// The active keyboard layout, asked which character a punctuation key types.
#include <cstdint>
#include <functional>
#include <optional>

namespace corvanta::platform {

// Virtual-key number of a punctuation key (186..192, 219..222) to the
// character its key types without modifiers, dead keys as their spacing
// characters; nullopt when the key types none.
using VirtualKeyCharacter = std::function<std::optional<std::uint32_t>(std::uint32_t virtual_key)>;

// The layout as a service holds it; `read_x11_keyboard_layout` gives the
// program's, tests hand their own.
class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;
    // As VirtualKeyCharacter; nullopt also when no layout is known.
    virtual std::optional<std::uint32_t> key_character(std::uint32_t virtual_key) const = 0;
};

// The layout of the X server's core keyboard (XKB over a connection of its
// own); each question follows the group switches and keymap changes made
// since the last one. Empty when there is no X11 display.
VirtualKeyCharacter read_x11_keyboard_layout();

}
