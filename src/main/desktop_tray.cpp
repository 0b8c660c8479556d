#include "main/desktop_tray.hpp"

#include "app_windows/window_ops.hpp"
#include "commands/actions_host.hpp"
#include "main/setup.hpp"
#include "services/settings/app_settings.hpp"
#include "services/settings/translations.hpp"
#include "support/task_pool.hpp"
#include "support/log.hpp"
#include "tray/tray_model_sources.hpp"
#include "tray/tray_service.hpp"

#include <gio/gio.h>
#include <thread>

namespace corvanta::startup {

namespace {

// The desktop portal's colour scheme: 1 prefers dark. Any failure: light.
bool desktop_prefers_dark()
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
        "org.freedesktop.portal.Settings", "Read", g_variant_new("(ss)", "org.freedesktop.appearance", "color-scheme"),
        nullptr, G_DBUS_CALL_FLAGS_NONE, 500, nullptr, &error);
    g_object_unref(bus);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    while (value && g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
        GVariant* inner = g_variant_get_variant(value);
        g_variant_unref(value);
        value = inner;
    }
    bool dark = value && g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32) && g_variant_get_uint32(value) == 1;
    if (value)
        g_variant_unref(value);
    g_variant_unref(reply);
    return dark;
}

bool setting_on(const commands::Services& services, const models::SettingKey<bool>& key)
{
    auto store = services.settings.get();
    return store && store->read_bool(key);
}

// Clicks on the icon itself: a left click toggles the windows when so set,
// a double click when that is set instead.
void on_icon_event(const commands::Services& services, const WindowActions& actions, const tray_icon::TrayEvent& event)
{
    static tray_icon::ToggleClicks clicks;
    tray_icon::ToggleClicks::Choice choice {
        .left_click = setting_on(services, models::setting::isLeftClickTrayToOpenEnabledOnWindows),
        .double_click = setting_on(services, models::setting::isDoubleClickTrayToOpenEnabledOnWindows),
    };
    if (clicks.toggles(event, choice) && actions.toggle_windows_from_tray)
        TaskPool::workers().post([toggle = actions.toggle_windows_from_tray] {
            if (auto toggled = toggle(); !toggled)
                log::err("Failed to toggle the windows: " + toggled.error().message);
        });
}

tray::TrayHost tray_host(app_windows::Shell& shell, commands::Services& services, const WindowActions& actions)
{
    tray::TrayHost host { .items = { .copy = commands::copy_host_for(services) } };
    host.post_main = [&shell](std::function<void()> step) -> Status {
        shell.post(std::move(step));
        return {};
    };
    host.run_later = [](std::chrono::milliseconds delay, std::function<void()> work) {
        try {
            std::thread([delay, work = std::move(work)] {
                std::this_thread::sleep_for(delay);
                work();
            }).detach();
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    };
    host.build_model = [&services] { return tray::build_program_tray_menu_model(services.settings.get().get()); };
    host.settings = [&services] {
        auto store = services.settings.get();
        auto snapshot = store ? store->settings_snapshot() : nullptr;
        return snapshot ? *snapshot : settings::SettingsMap {};
    };
    host.open_windows = [&shell](bool show_main, bool show_history) { app_windows::open_windows_task(shell, show_main, show_history); };
    host.join_windows = actions.join_windows;
    host.open_quick_paste = [toggle = actions.toggle_quick_paste] {
        TaskPool::workers().post([toggle] {
            if (auto opened = toggle ? toggle(translations::translate("quick_paste_title")) : fail("not available"); !opened)
                log::err("Failed to open the quick paste window: " + opened.error().message);
        });
    };
    host.quit = actions.quit;
    host.on_icon_event = [&services, actions](const tray_icon::TrayEvent& event) { on_icon_event(services, actions, event); };
    host.prefers_dark = desktop_prefers_dark;
    host.items.emit_to_main = [&services](const std::string& event, const std::string& payload) -> Status {
        services.events.emit_to(app_windows::main_label, event, payload);
        return {};
    };
    return host;
}

}

Status setup_tray(app_windows::Shell& shell, commands::Services& services, const WindowActions& actions)
{
    auto model = tray::build_program_tray_menu_model(services.settings.get().get());
    if (!model) {
        log::err(model.error().message);
        return {};
    }
    auto service = std::make_shared<tray::TrayService>(tray_host(shell, services, actions));
    TRY_STATUS(service->create_tray(std::move(*model), tray_icon::make_desktop_tray_icon));
    services.tray.set(service);
    services.rebuild_tray_menu = [&services] { rebuild_tray_menu(services); };
    return {};
}

}
