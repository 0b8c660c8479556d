/*
 * Replaces date and time placeholders in a text using two patterns: one finds the placeholders,
 * the other splits a format into letter runs and bracketed literals. apply_date_placeholders reads
 * the clock once and hands the moment to apply_date_placeholders_at, which picks a format for each
 * match and has format_moment_datetime fill it in. The format comes from the placeholder itself or
 * else from the settings.
 */
#include "services/actions/date_placeholders.hpp"

#include <algorithm>
#include <ctime>

#include "services/settings/setting_values.hpp"
#include "services/text/pattern.hpp"
#include "services/text/unicode.hpp"

namespace corvanta::actions {

namespace {

// Matches in any letter case. Group 1 is the name and group 2 the format, absent when there is no
// colon; braces and line breaks cannot be part of a format.
const text::Pattern& placeholder_pattern()
{
    static const text::Pattern pattern = text::Pattern::fixed(R"((?i)\{\{\s*(datetime|date|time)\s*(?::([^{}\r\n]*))?\}\})");
    return pattern;
}

// The bracket branch comes first so that letters inside are taken literally: on the 5th, [Day] D
// gives Day 5. A run is matched whole, so MMMM is one run of four.
const text::Pattern& token_pattern()
{
    static const text::Pattern pattern = text::Pattern::fixed(R"(\[([^\]]*)\]|Y+|M+|D+|H+|h+|m+|s+|A+|a+)");
    return pattern;
}

// The width counts digits and not the sign, so -5 at width 2 gives -05.
std::string padded(int value, int width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (int(digits.size()) < width)
        digits.insert(0, size_t(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

int twelve_hour(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

// One run of a repeated letter; runs the language does not know stay as they are.
std::string format_run(const LocalMoment& now, const std::string& run)
{
    const char letter = run[0];
    const size_t length = run.size();
    // For March, M gives 3, MM gives 03 and MMM stays MMM.
    auto number = [&](int value) -> std::string {
        if (length == 1)
            return std::to_string(value);
        if (length == 2)
            return padded(value, 2);
        return run;
    };
    switch (letter) {
    case 'Y':
        if (length == 4)
            return padded(now.year, 4);
        // The added 100 keeps the result from 0 to 99 for negative years too: -1 gives 99, 2024
        // gives 24.
        if (length == 2)
            return padded(((now.year % 100) + 100) % 100, 2);
        return run;
    case 'M': return number(now.month);
    case 'D': return number(now.day);
    case 'H': return number(now.hour);
    case 'h': return number(twelve_hour(now.hour));
    case 'm': return number(now.minute);
    case 's': return number(now.second);
    case 'A': return length == 1 ? (now.hour < 12 ? "AM" : "PM") : run;
    case 'a': return length == 1 ? (now.hour < 12 ? "am" : "pm") : run;
    }
    return run;
}

// Only the skip names are trimmed and lowered here, so name must already be lower case.
bool is_skipped(const std::vector<std::string>& skip_names, const std::string& name)
{
    return std::any_of(skip_names.begin(), skip_names.end(),
        [&](const std::string& skip) { return text::to_lower(text::trim_white_space(skip)) == name; });
}

bool feature_on(const settings::SettingsMap& settings)
{
    return settings::read(settings, models::setting::isDatePlaceholdersEnabled);
}

}

LocalMoment local_now()
{
    std::time_t now = std::time(nullptr);
    std::tm parts {};
    localtime_r(&now, &parts);
    // tm counts years from 1900 and months from 0, and its seconds may reach 60 in a leap second,
    // which is capped to 59.
    return { parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, std::min(parts.tm_sec, 59) };
}

std::string format_moment_datetime(const LocalMoment& now, std::string_view pattern)
{
    return token_pattern().replace_each(pattern, [&](const text::Pattern::Groups& groups) {
        if (groups[1])
            return *groups[1];
        return format_run(now, *groups[0]);
    });
}

std::string setting_text_or_default(const settings::SettingsMap& settings, const models::SettingKey<std::string_view>& key)
{
    auto text = settings::read(settings, key);
    // Trimming only decides whether the text is blank; any other text is returned with its outer
    // spaces.
    return text::trim_white_space(text).empty() ? std::string(key.fallback) : text;
}

std::string apply_date_placeholders(
    std::string_view text, const settings::SettingsMap& settings, const std::vector<std::string>& skip_names)
{
    return apply_date_placeholders_at(text, settings, skip_names, local_now());
}

std::string apply_date_placeholders_at(std::string_view text, const settings::SettingsMap& settings,
    const std::vector<std::string>& skip_names, const LocalMoment& now)
{
    if (!feature_on(settings) || text.find("{{") == std::string_view::npos)
        return std::string(text);
    return placeholder_pattern().replace_each(text, [&](const text::Pattern::Groups& groups) {
        std::string name = text::to_lower(*groups[1]);
        // Checked before the skip names, so a placeholder's own format wins over them. A blank
        // one, as in {{date:}}, counts as none and falls through to the settings.
        if (groups[2]) {
            auto custom = text::trim_white_space(*groups[2]);
            if (!custom.empty())
                return format_moment_datetime(now, custom);
        }
        if (is_skipped(skip_names, name))
            return *groups[0];
        std::string date_pattern = setting_text_or_default(settings, models::setting::datePlaceholderFormat);
        std::string time_pattern = setting_text_or_default(settings, models::setting::timePlaceholderFormat);
        std::string pattern = name == "date" ? date_pattern : name == "time" ? time_pattern : date_pattern + " " + time_pattern;
        return format_moment_datetime(now, pattern);
    });
}

}
