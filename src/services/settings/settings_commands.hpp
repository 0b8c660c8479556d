#pragma once
// The bodies of the settings commands that read and write AppSettings.
#include "services/settings/app_settings.hpp"
#include "services/settings/setting_reactions.hpp"

namespace corvanta::settings {

Result<std::string> update_setting(AppSettings& store, const SettingReactions& reactions, const models::Setting& setting);

// A JSON text: {"permissionstrusted":true,"constants":{...},"settings":{...}}.
Result<std::string> get_app_settings(const AppSettings& store);

std::optional<bool> get_bool_setting(const std::shared_ptr<AppSettings>& settings, const std::string& name);

}
