#pragma once
// The window operations the rest of the program builds on. They may be called
// from any thread except while the main thread waits; window work itself runs
// on the main thread.
#include "app_windows/shell.hpp"

namespace corvanta::app_windows {

inline constexpr const char* main_label = "main";
inline constexpr const char* history_label = "history";
inline constexpr const char* quickpaste_label = "quickpaste";

inline constexpr platform::Size main_window_size{1100, 730};
inline constexpr platform::Size main_window_min_size{720, 620};

// Builds the hidden "main" window showing "index.html".
Status create_main_window(Shell& shell, platform::Size min_size = main_window_min_size);

// Show, unminimize and focus; the first failure stops.
Status bring_forward(Shell& shell, const std::string& label);

// Brings "main" forward and emits "main-window-show" on "window-events".
Status show_main_window(Shell& shell);

// Brings "history" forward, building it first when it does not exist.
Status open_history_window(Shell& shell);

// Hides the window when it exists; for "main" also emits "main-window-hide".
Status hide_app_window(Shell& shell, const std::string& label);

// Holds the window-tasks lock; the history window first, then main.
Status open_app_windows(Shell& shell, bool show_main, bool show_history);

// A background task that opens windows and prints a failure.
void open_windows_task(Shell& shell, bool show_main, bool show_history);

}
