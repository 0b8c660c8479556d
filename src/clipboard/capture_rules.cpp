#include "clipboard/capture_rules.hpp"

#include "services/settings/settings_file.hpp"

#include "services/text/unicode.hpp"

namespace corvanta::clipboard {

namespace {

const models::Setting* find_setting(const settings::SettingsMap& settings, const std::string& name)
{
    auto found = settings.find(name);
    return found == settings.end() ? nullptr : &found->second;
}

std::vector<std::string> split_commas(const std::optional<std::string>& value)
{
    if (!value)
        return {};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        auto comma = value->find(',', start);
        pieces.push_back(value->substr(start, comma - start));
        if (comma == std::string::npos)
            return pieces;
        start = comma + 1;
    }
}

}

std::vector<std::string> setting_text_lines(const std::optional<std::string>& value, std::vector<std::string> fallback)
{
    if (!value)
        return fallback;
    auto lines = text::split_lines(*value);
    return { lines.begin(), lines.end() };
}

bool text_matches_exclusion_list(std::string_view text, const std::vector<std::string>& entries)
{
    if (entries.empty())
        return false;
    std::vector<std::string> lowered;
    for (const auto& entry : entries)
        lowered.push_back(text::to_lower(entry));
    for (auto line : text::split_lines(text)) {
        auto lower_line = text::to_lower(line);
        for (const auto& entry : lowered)
            if (lower_line.find(entry) != std::string::npos)
                return true;
    }
    return false;
}

bool is_app_excluded(const std::vector<std::string>& candidates, const std::vector<std::string>& entries)
{
    for (const auto& candidate : candidates) {
        auto lower_candidate = text::to_lower(candidate);
        for (const auto& entry : entries)
            if (lower_candidate == text::to_lower(entry))
                return true;
    }
    return false;
}

bool bool_setting(const settings::SettingsMap& settings, const std::string& name, bool fallback)
{
    auto setting = find_setting(settings, name);
    return setting && setting->value_bool ? *setting->value_bool : fallback;
}

std::int64_t int_setting(const settings::SettingsMap& settings, const std::string& name, std::int64_t fallback)
{
    auto setting = find_setting(settings, name);
    return setting && setting->value_int ? *setting->value_int : fallback;
}

std::optional<std::string> text_setting(const settings::SettingsMap& settings, const std::string& name)
{
    auto setting = find_setting(settings, name);
    return setting ? setting->value_text : std::nullopt;
}

history_service::HistoryCaptureSettings capture_settings(const settings::SettingsMap& settings)
{
    history_service::HistoryCaptureSettings out;
    // A stored "regxp" names the detector's "regex".
    auto languages = [&](const char* name) {
        auto text = text_setting(settings, name);
        if (text)
            text = settings::normalize_detect_languages(*text);
        return split_commas(text);
    };
    out.detect_languages_enabled = languages("historyDetectLanguagesEnabledList");
    out.detect_languages_prioritized = languages("historyDetectLanguagesPrioritizedList");
    if (bool_setting(settings, "isAutoMaskWordsListEnabled", false))
        out.masked_words = setting_text_lines(text_setting(settings, "autoMaskWordsList"));
    out.detect_min_lines = int_setting(settings, "historyDetectLanguageMinLines", 3);
    out.is_detect_enabled = bool_setting(settings, "isHistoryDetectLanguageEnabled", true);
    return out;
}

bool apps_are_excluded(const std::vector<std::string>& app_candidates, const settings::SettingsMap& settings)
{
    return bool_setting(settings, "isExclusionAppListEnabled", false)
        && is_app_excluded(app_candidates, setting_text_lines(text_setting(settings, "historyExclusionAppList")));
}

bool text_is_excluded(std::string_view text, const std::vector<std::string>& app_candidates, const settings::SettingsMap& settings)
{
    // Negative bounds become huge sizes: a negative minimum refuses every
    // text, a negative maximum accepts every length.
    auto min = static_cast<std::uint64_t>(int_setting(settings, "clipTextMinLength", 0));
    auto max = static_cast<std::uint64_t>(int_setting(settings, "clipTextMaxLength", 5000));
    if (text.size() < min || (max != 0 && text.size() > max))
        return true;
    if (bool_setting(settings, "isExclusionListEnabled", false)
        && text_matches_exclusion_list(text, setting_text_lines(text_setting(settings, "historyExclusionList"))))
        return true;
    return apps_are_excluded(app_candidates, settings);
}

}
