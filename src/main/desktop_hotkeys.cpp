/*
 * Connects the hotkeys and the window operations to the shell. Work goes one of three ways: posted
 * to the shell, handed to the worker pool, or run on a thread that sleeps first. init_hotkeys
 * builds the service over these and publishes it in the services, where the window and page hooks
 * look it up to end a recording.
 */
#include "main/desktop_hotkeys.hpp"

#include "app_windows/window_commands.hpp"
#include "app_windows/window_ops.hpp"
#include "platform/keyboard_layout.hpp"
#include "quick_paste/quick_paste.hpp"
#include "services/settings/translations.hpp"
#include "support/task_pool.hpp"

#include <thread>

namespace corvanta::startup {

Status ShellThreads::post_main(std::function<void()> work)
{
    m_shell.post(std::move(work));
    return {};
}

void ShellThreads::spawn(std::function<void()> work) { TaskPool::workers().post(std::move(work)); }

bool ShellThreads::run_later(std::chrono::milliseconds delay, std::function<void()> work)
{
    try {
        // A thread of its own does the waiting, so no pool worker is held for the delay; the work
        // then runs on that thread, not on the main one.
        std::thread([delay, work = std::move(work)] {
            std::this_thread::sleep_for(delay);
            work();
        }).detach();
        return true;
    } catch (const std::system_error&) {
        // The thread could not be started, so the work will not run.
        return false;
    }
}

Status ShellWindowOperations::toggle_windows(bool check_foreground) { return app_windows::toggle_app_windows(m_shell, check_foreground); }

Status ShellWindowOperations::toggle_quick_paste()
{
    return m_shell.quick_paste().toggle(m_translator.translate("quick_paste_title"));
}

void ShellWindowOperations::open_windows(bool show_main, bool show_history)
{
    app_windows::open_windows_task(m_shell, show_main, show_history);
}

void ShellWindowOperations::join_windows() { app_windows::join_windows_task(m_shell); }

void ShellWindowOperations::quit() { app_windows::quit_app(m_shell); }

namespace {

// One lookup for the process: it follows layout switches by itself.
class X11KeyboardLayout final : public platform::KeyboardLayout {
public:
    std::optional<std::uint32_t> key_character(std::uint32_t virtual_key) const override
    {
        // An empty reader gives no character for any key.
        return m_read ? m_read(virtual_key) : std::nullopt;
    }

private:
    platform::VirtualKeyCharacter m_read = platform::read_x11_keyboard_layout();
};

}

std::shared_ptr<hotkeys::HotkeyService> init_hotkeys(DesktopCapabilities& desktop, commands::Services& services)
{
    // Static because the service keeps references to the facility and the layout after this
    // function returns.
    static auto shortcuts = platform::make_x11_global_shortcuts();
    static const X11KeyboardLayout layout;
    hotkeys::HotkeyHost host {
        .threads = desktop.threads, .settings = services.settings, .events = services.events, .windows = desktop.windows, .layout = layout
    };
    // The constructor registers the saved hotkeys, so the settings must be in place by now.
    auto service = std::make_shared<hotkeys::HotkeyService>(host, *shortcuts);
    services.hotkeys.set(service);
    return service;
}

void stop_recording_on_window_event(const commands::Services& services, const platform::WindowEvent& event)
{
    using Kind = platform::WindowEventKind;
    if (event.kind != Kind::CloseRequested && event.kind != Kind::Destroyed && event.kind != Kind::Unfocused)
        return;
    // Until init_hotkeys has published the service there is no recording to end, and the event is
    // ignored.
    if (auto service = services.hotkeys.get())
        service->spawn_stop_recording(event.label);
}

void stop_recording_on_page_load(const commands::Services& services, const std::string& label, platform::PageLoadStage stage)
{
    // Only the start of a load counts, when the page that may have been recording is being
    // replaced.
    if (stage != platform::PageLoadStage::Started)
        return;
    if (auto service = services.hotkeys.get())
        service->spawn_stop_recording(label);
}

}
