#pragma once
// Settings the set-up step puts in order before any window exists.
#include "services/settings/app_settings.hpp"

namespace corvanta::settings {

// Makes the three tray-click settings consistent (one write; kept in memory
// when the write fails).
void init_tray_settings(AppSettings& settings);

// Locks the application when the user asked for a passcode at start.
void lock_app_on_start(AppSettings& settings);

}
