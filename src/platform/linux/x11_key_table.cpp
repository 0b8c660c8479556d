/*
 * Translates key names into places on an X11 keyboard, giving either a key symbol or a key code
 * and leaving the other field 0. A name is looked up in two constant tables, then tried as a
 * letter, digit or function key whose symbol is computed. The virtual-key lookup turns a number
 * into a punctuation name and goes through the same tables. Nothing here contacts the X server, so
 * finding the key code for a symbol is left to the caller.
 */
#include "platform/linux/x11_key_table.hpp"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <array>
#include <utility>

namespace corvanta::platform {

namespace {

// evdev scan code + 8.
// clang-format off
constexpr std::array<std::pair<std::string_view, int>, 14> by_position { {
    { "Backquote", 49 }, { "Minus", 20 }, { "Equal", 21 }, { "BracketLeft", 34 }, { "BracketRight", 35 },
    { "Backslash", 51 }, { "Semicolon", 47 }, { "Quote", 48 }, { "Comma", 59 }, { "Period", 60 }, { "Slash", 61 },
    { "IntlBackslash", 94 }, { "IntlRo", 97 }, { "IntlYen", 132 },
} };

// The array size must follow the list: an extra entry does not compile, and a missing one leaves a
// blank pair at the end.
constexpr std::array<std::pair<std::string_view, unsigned long>, 44> by_symbol { {
    { "Escape", XK_Escape }, { "Tab", XK_Tab }, { "Enter", XK_Return }, { "Backspace", XK_BackSpace },
    { "Delete", XK_Delete }, { "Insert", XK_Insert }, { "Home", XK_Home }, { "End", XK_End },
    { "PageUp", XK_Prior }, { "PageDown", XK_Next }, { "ArrowLeft", XK_Left }, { "ArrowUp", XK_Up },
    { "ArrowRight", XK_Right }, { "ArrowDown", XK_Down }, { "Space", XK_space }, { "PrintScreen", XK_Print },
    { "Pause", XK_Pause }, { "ScrollLock", XK_Scroll_Lock }, { "NumLock", XK_Num_Lock }, { "CapsLock", XK_Caps_Lock },
    { "ContextMenu", XK_Menu }, { "Help", XK_Help }, { "NumpadAdd", XK_KP_Add }, { "NumpadSubtract", XK_KP_Subtract },
    { "NumpadMultiply", XK_KP_Multiply }, { "NumpadDivide", XK_KP_Divide }, { "NumpadDecimal", XK_KP_Decimal },
    { "NumpadEnter", XK_KP_Enter }, { "NumpadEqual", XK_KP_Equal }, { "NumpadComma", XK_KP_Separator },
    { "BrowserBack", XF86XK_Back }, { "BrowserForward", XF86XK_Forward }, { "BrowserHome", XF86XK_HomePage },
    { "BrowserRefresh", XF86XK_Refresh }, { "BrowserSearch", XF86XK_Search }, { "BrowserStop", XF86XK_Stop },
    { "BrowserFavorites", XF86XK_Favorites }, { "LaunchMail", XF86XK_Mail }, { "LaunchApp1", XF86XK_MyComputer },
    { "LaunchApp2", XF86XK_Calculator }, { "Sleep", XF86XK_Sleep }, { "Power", XF86XK_PowerOff },
    { "Eject", XF86XK_Eject }, { "WakeUp", XF86XK_WakeUp },
} };
// clang-format on

}

std::optional<X11KeyPlace> x11_key_place(std::string_view code)
{
    for (auto [name, keycode] : by_position)
        if (name == code)
            return X11KeyPlace { 0, keycode };
    for (auto [name, keysym] : by_symbol)
        if (name == code)
            return X11KeyPlace { keysym, 0 };
    // Accepts exactly one digit after the prefix: "Digit7" gives 7, while "Digit12" gives -1.
    // Failure is -1 because 0 is a valid digit.
    auto digit_after = [&](std::string_view prefix) -> int {
        if (code.size() != prefix.size() + 1 || !code.starts_with(prefix) || code.back() < '0' || code.back() > '9')
            return -1;
        return code.back() - '0';
    };
    // Letter symbols are consecutive, so "KeyC" gives XK_a + 2, which is XK_c. The lowercase
    // symbol is the one the key gives without Shift.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return X11KeyPlace { static_cast<unsigned long>(XK_a + (code[3] - 'A')), 0 };
    if (int digit = digit_after("Digit"); digit >= 0)
        return X11KeyPlace { static_cast<unsigned long>(XK_0 + digit), 0 };
    if (int digit = digit_after("Numpad"); digit >= 0)
        return X11KeyPlace { static_cast<unsigned long>(XK_KP_0 + digit), 0 };
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        // At most two digits get here, so the number cannot overflow. "F12" gives 1 * 10 + 2 = 12
        // and then XK_F1 + 11; "F0" and "F36" fall outside the range and yield nothing.
        int number = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9')
                return std::nullopt;
            number = number * 10 + (c - '0');
        }
        if (number >= 1 && number <= 35)
            return X11KeyPlace { static_cast<unsigned long>(XK_F1 + number - 1), 0 };
    }
    return std::nullopt;
}

// Goes through the punctuation name, so the key codes are kept in one table: 188 gives "Comma",
// which gives 59. Each name listed here must also be in by_position, because the result is
// dereferenced unchecked and only that table fills in a key code.
int x11_keycode_of_virtual_key(unsigned int virtual_key)
{
    // clang-format off
    static constexpr std::array<std::pair<unsigned int, std::string_view>, 11> punctuation { {
        { 186, "Semicolon" }, { 187, "Equal" }, { 188, "Comma" }, { 189, "Minus" }, { 190, "Period" }, { 191, "Slash" },
        { 192, "Backquote" }, { 219, "BracketLeft" }, { 220, "Backslash" }, { 221, "BracketRight" }, { 222, "Quote" },
    } };
    // clang-format on
    for (auto [vk, name] : punctuation)
        if (vk == virtual_key)
            return x11_key_place(name)->keycode;
    return 0;
}

}
