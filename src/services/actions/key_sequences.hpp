#pragma once
// The key primitives of pasting and the sequences built from them. Nothing
// here fails: an injected key nobody receives is not detected.
#include <cstdint>
#include <string>

#include "models/form_options.hpp"
#include "platform/keys.hpp"

namespace corvanta::actions {

// Where keys go and how the sequences wait.
struct Keyboard {
    platform::KeyInjector& keys;
    platform::Sleeper& sleeper;
};

void press_enter_key(platform::KeyInjector& keys);
void press_tab_key(platform::KeyInjector& keys);
// Left Control down, V down, V up, left Control up.
void press_paste_shortcut(platform::KeyInjector& keys);
void press_keys(platform::KeyInjector& keys, models::ClipFormKeyPress key_press);

// Waits `delay` whole seconds when above 0, then pastes.
void paste_after_delay(const Keyboard& keyboard, std::int32_t delay);

}
