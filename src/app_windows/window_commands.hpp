#pragma once
// The window commands the pages call and the tasks the tray, hotkeys and
// later starts reach them through.
#include "app_windows/shell.hpp"

namespace corvanta::app_windows {

// `label` "history" opens the history window in split view; anything else,
// or none (then the calling window's label counts), the main window.
// Asynchronous: run it on a worker.
Status show_window(Shell& shell, const std::string& calling_label, const std::optional<std::string>& label);

// Records, hides the calling window, records again. Asynchronous.
Status hide_window(Shell& shell, const std::string& calling_label);

// Hides both windows, or opens them by the table of the views and the
// record; with `check_foreground`, shown windows behind another
// application are brought forward instead of hidden.
Status toggle_app_windows(Shell& shell, bool check_foreground);

// Split view: null without change when already split or single-panel.
Status split_windows(Shell& shell);
Status join_app_windows(Shell& shell);
void join_windows_task(Shell& shell);

std::pair<bool, bool> windows_to_open_at_start(const Shell& shell);
void open_windows_at_start(Shell& shell);

// Saves the open windows and every geometry, then ends the loop with 0.
void quit_app(Shell& shell);

// What app_ready needs from the rest of the program.
struct AppReadyHooks {
    std::function<void()> mark_started;                          // the start-up phase becomes 2
    std::function<std::optional<nlohmann::json>()> constants;    // none until the data folder is set
    std::function<nlohmann::json()> settings;                    // every Setting keyed by name
    std::function<void(Shell&)> open_windows_at_start;           // once, on the first call from "main"
    std::function<void(Shell&)> register_hotkeys;                // on every call from "main"
    std::function<bool()> has_quickpaste_hotkey;                 // prepare quick paste after 5 s
};

// Synchronous, on the main thread. Answers the JSON text of {permissionstrusted,
// constants, settings}, or "Main window not found" / "APP_CONSTANTS not initialized".
Result<std::string> app_ready(Shell& shell, const std::string& calling_label, const AppReadyHooks& hooks);

// The window-state plugin's commands.
Status save_window_state(Shell& shell, std::uint32_t flags);
Status restore_state(Shell& shell, const std::string& label, std::uint32_t flags);

}
