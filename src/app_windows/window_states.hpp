#pragma once
// The window-state store wired into the shell: the cache loaded at set-up,
// the restore when a window appears, the refresh on close requests, the
// debounced saves of the main and history windows and the save at exit.
#include "app_windows/debouncer.hpp"
#include "platform/webview.hpp"
#include "window-state/window_geometry.hpp"

#include <memory>

namespace corvanta::app_windows {

class Shell;

class WindowStates {
public:
    // Loads ".windows-state" from `folder`; labels in `excluded` are never
    // restored, hooked or refreshed.
    WindowStates(Shell& shell, std::filesystem::path folder, std::set<std::string, std::less<>> excluded);

    window_state::WindowStateCache& cache() { return m_cache; }

    // On the main thread, right after a window was built.
    void on_window_ready(const std::string& label);
    // On the main thread, for every window event.
    void on_window_event(const platform::WindowEvent& event);

    void refresh(const std::string& label, std::uint32_t flags);
    Status save_all(std::uint32_t flags);
    Status restore(const std::string& label, std::uint32_t flags);
    // Saves the main window's geometry under `save_key` and adopts `restore_key`.
    Status switch_layout(const std::string& label, const std::string& save_key, const std::string& restore_key);
    std::unique_ptr<window_state::WindowAccess> find(const std::string& label);

private:
    Shell& m_shell;
    std::filesystem::path m_folder;
    window_state::WindowStateCache m_cache;
    Debouncer m_main_saves;
    Debouncer m_history_saves;
};

// "Invalid state flags bits: {}" above 63.
Status check_state_flags(std::uint32_t flags);

}
