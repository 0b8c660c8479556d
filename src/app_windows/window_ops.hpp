#pragma once
// The window operations the rest of the program builds on. They may be called
// from any thread except while the main thread waits; window work itself runs
// on the main thread.
#include "app_windows/shell.hpp"
#include "models/setting_keys.hpp"

namespace corvanta::app_windows {

namespace setting = models::setting;

inline constexpr const char* main_label = "main";
inline constexpr const char* history_label = "history";
inline constexpr const char* quickpaste_label = "quickpaste";

inline constexpr platform::Size main_window_size{1100, 730};
inline constexpr platform::Size main_window_min_size{720, 620};

// The main window's minimum for the panel settings.
platform::Size main_window_min_size_for(bool history_panel_only, bool small_window_allowed);
platform::Size current_main_window_min_size(const Shell& shell);

// Builds the hidden "main" window showing "index.html".
Status create_main_window(Shell& shell, std::optional<platform::Size> min_size = std::nullopt);
// Resets a main window more than a pixel under its minimum to 1100 x 730.
Status ensure_main_window_size(Shell& shell);
// After a setting was written: the minimum follows "isSmallWindowAllowed".
Status apply_main_window_min_size(Shell& shell, const std::string& setting_name);

// Show, unminimize and focus; the first failure stops.
Status bring_forward(Shell& shell, const std::string& label);

// Brings "main" forward and emits "main-window-show" on "window-events".
Status show_main_window(Shell& shell);

// Brings "history" forward, building it first when it does not exist.
Status open_history_window(Shell& shell);

// Hides the window when it exists; for "main" also emits "main-window-hide".
Status hide_app_window(Shell& shell, const std::string& label);

// Exists, visible and not minimized; failing queries count as no.
bool is_window_shown(Shell& shell, const std::string& label);
bool is_window_foreground(Shell& shell, const std::string& label);
bool is_split_view(const Shell& shell);
bool setting_is_true(const Shell& shell, const models::SettingKey<bool>& key);
// ("lastOpenWindows") main and history; a missing record opens both.
std::pair<bool, bool> last_open_windows(const Shell& shell);
// Records the open windows in split view, when they changed; prints failures.
void save_open_windows(Shell& shell);
// "Failed to save {}: {}" on failure.
Status save_setting_value(Shell& shell, const std::string& name, std::optional<bool> value_bool, std::optional<std::string> value_text);

// Holds the window-tasks lock. Outside split view only the main window opens;
// in split view the history window first, then main.
Status open_app_windows(Shell& shell, bool show_main, bool show_history);
// History first, then main, then the record; the first failure ends it.
Status open_and_record(Shell& shell, bool show_main, bool show_history);
// Without the lock, for callers that hold it.
Status open_app_windows_locked(Shell& shell, bool show_main, bool show_history);

// A background task that opens windows and prints a failure.
void open_windows_task(Shell& shell, bool show_main, bool show_history);

}
