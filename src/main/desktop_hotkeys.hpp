#pragma once
// The hotkeys on the desktop: the X11 global-shortcut facility, the hotkey
// service over the shell, and the hooks that end a recording when its window
// goes away.
#include "app_windows/shell.hpp"
#include "hotkeys/hotkey_service.hpp"
#include "commands/services.hpp"

namespace corvanta::startup {

// The window operations a hotkey or a tray choice starts. Filled from the
// window layer; an empty member answers that it is not available.
struct WindowActions {
    // The hotkey: shown windows behind another application come forward.
    std::function<Status()> toggle_windows;
    // The tray: shown windows are hidden.
    std::function<Status()> toggle_windows_from_tray;
    std::function<Status(const std::string& title)> toggle_quick_paste;
    std::function<void()> join_windows;
    std::function<void()> quit;
};
WindowActions window_actions(app_windows::Shell& shell);

// The set-up step's last part: registers the saved hotkeys (no event) and
// makes the service reachable by the commands.
std::shared_ptr<hotkeys::HotkeyService> init_hotkeys(app_windows::Shell& shell, commands::Services& services);

// From the shell's window and page hooks: a close request, destruction or
// focus loss of a window, or a page starting to load in it, ends a recording
// that window started.
void stop_recording_on_window_event(const commands::Services& services, const platform::WindowEvent& event);
void stop_recording_on_page_load(const commands::Services& services, const std::string& label, platform::PageLoadStage stage);

}
