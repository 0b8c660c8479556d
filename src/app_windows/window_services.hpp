#pragma once
// What the windows need of the rest of the program, installed by the start-up
// code and outliving the shell. Until then (and in tools and tests) the shell
// has none: settings read as absent, writes and the tray do nothing, and
// Quick Paste pastes nothing.
#include "capabilities/tray_menu.hpp"
#include "services/settings/settings_reader.hpp"

#include <string>

namespace corvanta::app_windows {

// What a history entry chosen in Quick Paste does: copied, then pasted into
// the focused application.
class HistoryPaste {
public:
    virtual ~HistoryPaste() = default;
    virtual void paste_history_item(const std::string& history_id) = 0;
};

struct WindowServices {
    // A failed write answers the store's text.
    settings::SettingsAccess& settings;
    capabilities::TrayMenu& tray;
    HistoryPaste& paste;
};

// The services of a shell the start-up code has not furnished.
const WindowServices& no_window_services();

}
