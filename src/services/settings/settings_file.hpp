#pragma once
// The settings file: a fixed table of the 81 settings that move between
// installations (the carried rows of models/setting_keys.def), the kind each
// value must have, reading a file into settings
// rows and building the file text from the current settings.
#include "services/settings/app_settings.hpp"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::settings {

inline constexpr std::string_view settings_file_format = "corvanta-settings";
inline constexpr std::int32_t settings_file_version = 1;
// Larger files are refused unread; larger built texts are refused.
inline constexpr std::size_t settings_file_max_bytes = 20'000'000;

struct SettingKind {
    enum class Type { Bool, Text, OneOf, Templates, Hotkey, IntRange };
    Type type = Type::Bool;
    std::span<const std::string_view> choices = {}; // OneOf
    std::int32_t min = 0;                           // IntRange, both ends included
    std::int32_t max = 0;
};

struct SettingsFileEntry {
    std::string_view name;
    SettingKind kind;
};

// The carried settings in their fixed order, which decides the first error
// reported and the order of the imported rows.
std::span<const SettingsFileEntry> settings_file_entries();

// The row of a value that fits the kind (all three values null for a JSON
// null); nullopt when the value is refused.
std::optional<models::Setting> import_setting_value(std::string_view name, const SettingKind& kind, const nlohmann::json& value);

struct SettingsFileContent {
    std::vector<models::Setting> settings; // in table order, then "isSplitView" when added
    nlohmann::json page;                   // null when the file has none
};

Result<SettingsFileContent> deserialize_settings_file(std::string_view text, const SettingsMap& current);
Result<SettingsFileContent> read_settings_file(const std::filesystem::path& path, const AppSettings& settings);
Result<std::string> build_settings_file(const SettingsMap& current, const nlohmann::json& page, std::string_view app_version);

// The two detection-language lists name the detector's identifiers; an older
// spelling of the regular-expression language ("regxp") reads as "regex".
bool is_detect_languages_setting(std::string_view name);
std::string normalize_detect_languages(std::string_view list);

}
