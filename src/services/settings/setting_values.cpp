/*
 * Answers typed lookups in a settings map. A read overload finds the row by the key's name through
 * find_row and takes the one value field that matches the key's type, or else the key's default. A
 * row whose matching field is null therefore reads like a missing row, even when another of its
 * fields is set.
 */
#include "services/settings/setting_values.hpp"

namespace corvanta::settings {

const models::Setting* find_row(const SettingsMap& settings, std::string_view name)
{
    auto found = settings.find(std::string(name));
    // The pointer aims into the map itself, so it must not outlive the map or the row.
    return found == settings.end() ? nullptr : &found->second;
}

bool read(const SettingsMap& settings, const models::SettingKey<bool>& key)
{
    auto row = find_row(settings, key.name);
    return row && row->value_bool ? *row->value_bool : key.fallback;
}

std::int32_t read(const SettingsMap& settings, const models::SettingKey<std::int32_t>& key)
{
    auto row = find_row(settings, key.name);
    return row && row->value_int ? *row->value_int : key.fallback;
}

std::optional<std::int32_t> read(const SettingsMap& settings, const models::SettingKey<std::optional<std::int32_t>>& key)
{
    auto row = find_row(settings, key.name);
    return row && row->value_int ? row->value_int : key.fallback;
}

std::string read(const SettingsMap& settings, const models::SettingKey<std::string_view>& key)
{
    auto row = find_row(settings, key.name);
    return row && row->value_text ? *row->value_text : std::string(key.fallback);
}

std::optional<std::string> read(const SettingsMap& settings, const models::SettingKey<std::optional<std::string_view>>& key)
{
    auto row = find_row(settings, key.name);
    if (row && row->value_text)
        return row->value_text;
    return key.fallback ? std::optional<std::string>(*key.fallback) : std::nullopt;
}

}
