#pragma once
// Where a key named by its KeyboardEvent `code` sits on an X11 keyboard:
// letters, digits and named keys by key symbol (so they follow the layout's
// letters), punctuation by physical position (the evdev key code), as the
// pages name punctuation by position too.
#include <optional>
#include <string_view>

namespace corvanta::platform {

struct X11KeyPlace {
    unsigned long keysym = 0; // NoSymbol when placed by key code
    int keycode = 0;          // 0 when placed by key symbol
};

std::optional<X11KeyPlace> x11_key_place(std::string_view code);

// The evdev X key code of the punctuation key with this virtual-key number
// (186..192, 219..222), 0 when none.
int x11_keycode_of_virtual_key(unsigned int virtual_key);

}
