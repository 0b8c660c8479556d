#pragma once
// First bodies of the window commands the pages call at start and to move
// between windows. Split view and the windows opened at start come later.
#include "app_windows/shell.hpp"

namespace corvanta::app_windows {

// `label` "history" opens the history window; anything else, or none (then
// the calling window's label counts), shows the main window. Asynchronous:
// run it on a worker.
Status show_window(Shell& shell, const std::string& calling_label, const std::optional<std::string>& label);

// Hides the calling window. Asynchronous: run it on a worker.
Status hide_window(Shell& shell, const std::string& calling_label);

// What app_ready needs from the rest of the program.
struct AppReadyHooks {
    std::function<void()> mark_started;                          // the start-up phase becomes 2
    std::function<std::optional<nlohmann::json>()> constants;    // none until the data folder is set
    std::function<nlohmann::json()> settings;                    // every Setting keyed by name
    std::function<void(Shell&)> open_windows_at_start;           // once, on the first call from "main"
    std::function<void(Shell&)> register_hotkeys;                // on every call from "main"
};

// Synchronous, on the main thread. Answers the JSON text of {permissionstrusted,
// constants, settings}, or "Main window not found" / "APP_CONSTANTS not initialized".
Result<std::string> app_ready(Shell& shell, const std::string& calling_label, const AppReadyHooks& hooks);

}
