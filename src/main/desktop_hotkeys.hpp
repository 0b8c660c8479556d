#pragma once
// The hotkeys on the desktop: the X11 global-shortcut facility, the hotkey
// service over the shell, and the hooks that end a recording when its window
// goes away. Also the shell's threads and window operations, which the tray
// and the hotkeys share.
#include "app_windows/shell.hpp"
#include "capabilities/threads.hpp"
#include "capabilities/window_operations.hpp"
#include "hotkeys/hotkey_service.hpp"
#include "commands/services.hpp"
#include "services/settings/translations.hpp"

namespace corvanta::startup {

class ShellThreads final : public capabilities::Threads {
public:
    explicit ShellThreads(app_windows::Shell& shell) : m_shell(shell) { }
    Status post_main(std::function<void()> work) override;
    void spawn(std::function<void()> work) override;
    bool run_later(std::chrono::milliseconds delay, std::function<void()> work) override;

private:
    app_windows::Shell& m_shell;
};

class ShellWindowOperations final : public capabilities::WindowOperations {
public:
    ShellWindowOperations(app_windows::Shell& shell, const translations::Translator& translator)
        : m_shell(shell)
        , m_translator(translator)
    {
    }
    Status toggle_windows(bool check_foreground) override;
    Status toggle_quick_paste() override;
    void open_windows(bool show_main, bool show_history) override;
    void join_windows() override;
    void quit() override;

private:
    app_windows::Shell& m_shell;
    const translations::Translator& m_translator;
};

// What the desktop hands the tray and the hotkeys; lives as long as the shell.
struct DesktopCapabilities {
    DesktopCapabilities(app_windows::Shell& shell, const translations::Translator& translator)
        : threads(shell)
        , windows(shell, translator)
    {
    }
    ShellThreads threads;
    ShellWindowOperations windows;
};

// The set-up step's last part: registers the saved hotkeys (no event) and
// makes the service reachable by the commands.
std::shared_ptr<hotkeys::HotkeyService> init_hotkeys(DesktopCapabilities& desktop, commands::Services& services);

// From the shell's window and page hooks: a close request, destruction or
// focus loss of a window, or a page starting to load in it, ends a recording
// that window started.
void stop_recording_on_window_event(const commands::Services& services, const platform::WindowEvent& event);
void stop_recording_on_page_load(const commands::Services& services, const std::string& label, platform::PageLoadStage stage);

}
