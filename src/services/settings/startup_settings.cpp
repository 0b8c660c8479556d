#include "services/settings/startup_settings.hpp"

#include "support/log.hpp"

namespace corvanta::settings {

namespace {

models::Setting bool_setting(std::string name, bool value) { return { std::move(name), std::nullopt, value, std::nullopt }; }

}

void init_tray_settings(AppSettings& settings)
{
    auto snapshot = settings.settings_snapshot();
    auto stored = [&](const char* name) -> std::optional<bool> {
        auto found = snapshot->find(name);
        return found == snapshot->end() ? std::nullopt : found->second.value_bool;
    };
    auto left = stored("isLeftClickTrayToOpenEnabledOnWindows");
    bool any_stored = left || stored("isDoubleClickTrayToOpenEnabledOnWindows") || stored("isLeftClickTrayDisabledOnWindows");
    bool open_on_left = left ? *left : !any_stored;
    std::vector<models::Setting> values = {
        bool_setting("isLeftClickTrayToOpenEnabledOnWindows", open_on_left),
        bool_setting("isDoubleClickTrayToOpenEnabledOnWindows", !open_on_left),
        bool_setting("isLeftClickTrayDisabledOnWindows", false),
    };
    if (auto written = settings.upsert_setting(values); !written) {
        log::err("Failed to save the settings of the tray icon: " + written.error().message);
        for (auto& value : values)
            settings.set_setting_in_memory(std::move(value));
    }
}

void lock_app_on_start(AppSettings& settings)
{
    if (!settings.get_bool_setting_or("isScreenLockPassCodeRequireOnStart", false))
        return;
    auto locked = bool_setting("isAppLocked", true);
    settings.set_setting_in_memory(locked);
    // A failed write leaves the in-memory value in force.
    if (auto written = settings.upsert_setting(std::span(&locked, 1)); !written)
        log::err("Failed to save the lock: " + written.error().message);
}

}
