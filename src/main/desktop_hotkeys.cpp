#include "main/desktop_hotkeys.hpp"

#include "app_windows/window_commands.hpp"
#include "app_windows/window_ops.hpp"
#include "platform/keyboard_layout.hpp"
#include "quick_paste/quick_paste.hpp"
#include "services/settings/app_settings.hpp"
#include "services/settings/translations.hpp"
#include "support/task_pool.hpp"

namespace corvanta::startup {

WindowActions window_actions(app_windows::Shell& shell)
{
    WindowActions actions;
    actions.toggle_windows = [&shell] { return app_windows::toggle_app_windows(shell, true); };
    actions.toggle_windows_from_tray = [&shell] { return app_windows::toggle_app_windows(shell, false); };
    actions.toggle_quick_paste = [&shell](const std::string& title) { return shell.quick_paste().toggle(title); };
    actions.join_windows = [&shell] { app_windows::join_windows_task(shell); };
    actions.quit = [&shell] { app_windows::quit_app(shell); };
    return actions;
}

std::shared_ptr<hotkeys::HotkeyService> init_hotkeys(app_windows::Shell& shell, commands::Services& services)
{
    static auto shortcuts = platform::make_x11_global_shortcuts();
    auto actions = window_actions(shell);
    hotkeys::HotkeyHost host;
    host.post_main = [&shell](std::function<void()> step) -> Status {
        shell.post(std::move(step));
        return {};
    };
    host.spawn = [](std::function<void()> task) { TaskPool::workers().post(std::move(task)); };
    host.settings = [&services] {
        auto store = services.settings.get();
        auto snapshot = store ? store->settings_snapshot() : nullptr;
        return snapshot ? *snapshot : settings::SettingsMap {};
    };
    host.save_setting = [&services](const models::Setting& row) -> Status {
        auto store = services.settings.get();
        if (!store)
            return fail("The settings are not loaded");
        return store->upsert_setting(std::span(&row, 1));
    };
    host.emit_all = [&services](const std::string& event, const std::string& payload) -> Status {
        services.events.emit(event, payload);
        return {};
    };
    host.toggle_windows = actions.toggle_windows;
    host.toggle_quick_paste = actions.toggle_quick_paste;
    host.translate = [](std::string_view key) { return translations::translate(key); };
    // One lookup for the process: it follows layout switches by itself.
    hotkeys::LayoutLookup layout = platform::read_x11_keyboard_layout();
    host.layout = [layout] { return layout; };
    auto service = std::make_shared<hotkeys::HotkeyService>(std::move(host), *shortcuts);
    services.hotkeys.set(service);
    return service;
}

void stop_recording_on_window_event(const commands::Services& services, const platform::WindowEvent& event)
{
    using Kind = platform::WindowEventKind;
    if (event.kind != Kind::CloseRequested && event.kind != Kind::Destroyed && event.kind != Kind::Unfocused)
        return;
    if (auto service = services.hotkeys.get())
        service->spawn_stop_recording(event.label);
}

void stop_recording_on_page_load(const commands::Services& services, const std::string& label, platform::PageLoadStage stage)
{
    if (stage != platform::PageLoadStage::Started)
        return;
    if (auto service = services.hotkeys.get())
        service->spawn_stop_recording(label);
}

}
