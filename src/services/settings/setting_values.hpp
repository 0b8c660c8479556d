#pragma once
// Reading a setting from the settings map by its typed key: the stored value
// of the key's kind, or the key's default while the row or its value is
// missing.
//
//   if (settings::read(map, models::setting::isHistoryEnabled)) ...
#include "models/setting_keys.hpp"
#include "services/settings/app_settings.hpp"

namespace corvanta::settings {

namespace setting = models::setting;

// The stored row, if any (for the readers that tell a missing row from a
// missing value).
const models::Setting* find_row(const SettingsMap& settings, std::string_view name);

bool read(const SettingsMap& settings, const models::SettingKey<bool>& key);
std::int32_t read(const SettingsMap& settings, const models::SettingKey<std::int32_t>& key);
std::optional<std::int32_t> read(const SettingsMap& settings, const models::SettingKey<std::optional<std::int32_t>>& key);
std::string read(const SettingsMap& settings, const models::SettingKey<std::string_view>& key);
std::optional<std::string> read(const SettingsMap& settings, const models::SettingKey<std::optional<std::string_view>>& key);

}
