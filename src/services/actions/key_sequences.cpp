/*
 * Turns pasting and form key presses into separate down and up events for the injector. Form
 * presses are first spelled as a short string of letters, which press_keys then walks from left to
 * right. The waiting is done by the Keyboard's sleeper, and just in paste_after_delay.
 */
#include "services/actions/key_sequences.hpp"

#include <chrono>
#include <string_view>

namespace corvanta::actions {

using platform::Key;
using platform::KeyMotion;

namespace {

void tap(platform::KeyInjector& keys, Key key)
{
    keys.send(key, KeyMotion::Down);
    keys.send(key, KeyMotion::Up);
}

// "T" for a Tab press, "E" for an Enter press, in order.
std::string_view presses_of(models::ClipFormKeyPress key_press)
{
    using models::ClipFormKeyPress;
    switch (key_press) {
    case ClipFormKeyPress::Enter: return "E";
    case ClipFormKeyPress::Tab: return "T";
    case ClipFormKeyPress::TabTab: return "TT";
    case ClipFormKeyPress::TabTabTab: return "TTT";
    case ClipFormKeyPress::EnterEnter: return "EE";
    case ClipFormKeyPress::TabEnter: return "TE";
    case ClipFormKeyPress::TabTabEnter: return "TTE";
    }
    // A value outside the enum gives an empty string, so press_keys sends nothing.
    return "";
}

}

void press_enter_key(platform::KeyInjector& keys) { tap(keys, Key::Return); }

void press_tab_key(platform::KeyInjector& keys) { tap(keys, Key::Tab); }

void press_paste_shortcut(platform::KeyInjector& keys)
{
    // Control has to be down before V and released after it, or the target would receive a plain
    // "v" instead of the shortcut.
    keys.send(Key::ControlLeft, KeyMotion::Down);
    keys.send(Key::V, KeyMotion::Down);
    keys.send(Key::V, KeyMotion::Up);
    keys.send(Key::ControlLeft, KeyMotion::Up);
}

void press_keys(platform::KeyInjector& keys, models::ClipFormKeyPress key_press)
{
    for (char press : presses_of(key_press)) {
        if (press == 'T')
            press_tab_key(keys);
        else
            press_enter_key(keys);
    }
}

void paste_after_delay(const Keyboard& keyboard, std::int32_t delay)
{
    // Zero and negative delays paste at once.
    if (delay > 0)
        keyboard.sleeper.sleep(std::chrono::seconds(delay));
    press_paste_shortcut(keyboard.keys);
}

}
