#pragma once
// The bodies of the settings commands that read and write AppSettings.
#include "commands/app_handle.hpp"
#include "services/settings/app_settings.hpp"

#include <functional>

namespace corvanta::settings {

Result<std::string> update_setting(commands::AppHandle* app, const models::Setting& setting);

// A JSON text: {"permissionstrusted":true,"constants":{...},"settings":{...}}.
Result<std::string> get_app_settings(commands::AppHandle* app);

std::optional<bool> get_bool_setting(const std::shared_ptr<AppSettings>& settings, const std::string& name);

// Window reactions of update_setting; the windows install them.
struct SettingReactions {
    std::function<void()> close_quickpaste;           // when the app locks
    std::function<void(const std::string&)> setting_written;
};

}
