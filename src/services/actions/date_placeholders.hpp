#pragma once
// "{{date}}", "{{time}}" and "{{datetime}}" (optionally "{{date:DD.MM.YYYY}}")
// replaced by the current local date and time in a small moment-style
// pattern language. Patterns are user text: unknown letters are copied.
#include <string>
#include <string_view>
#include <vector>

#include "models/setting_keys.hpp"
#include "services/settings/app_settings.hpp"

namespace corvanta::actions {

// A wall-clock moment, to the second.
struct LocalMoment {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

LocalMoment local_now();

// Uses one moment for every placeholder of the call; `skip_names` are names
// left alone unless the placeholder carries its own format.
std::string apply_date_placeholders(
    std::string_view text, const settings::SettingsMap& settings, const std::vector<std::string>& skip_names);
std::string apply_date_placeholders_at(std::string_view text, const settings::SettingsMap& settings,
    const std::vector<std::string>& skip_names, const LocalMoment& now);

std::string format_moment_datetime(const LocalMoment& now, std::string_view pattern);

// The setting's text when it has one that is not blank, else its default.
std::string setting_text_or_default(const settings::SettingsMap& settings, const models::SettingKey<std::string_view>& key);

}
