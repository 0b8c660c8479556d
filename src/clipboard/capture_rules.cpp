#include "clipboard/capture_rules.hpp"

#include "services/settings/setting_values.hpp"
#include "services/settings/settings_file.hpp"

#include "services/text/unicode.hpp"

namespace corvanta::clipboard {

namespace {

namespace setting = models::setting;
using settings::read;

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

history_service::HistoryCaptureSettings capture_settings(const settings::SettingsMap& settings)
{
    history_service::HistoryCaptureSettings out;
    // A stored "regxp" names the detector's "regex".
    // A missing list leaves detection unrestricted, whatever a new database
    // starts with.
    auto languages = [&](std::string_view name) -> std::vector<std::string> {
        auto row = settings::find_row(settings, name);
        if (!row || !row->value_text)
            return {};
        return split_commas(settings::normalize_detect_languages(*row->value_text));
    };
    out.detect_languages_enabled = languages(setting::historyDetectLanguagesEnabledList.name);
    out.detect_languages_prioritized = languages(setting::historyDetectLanguagesPrioritizedList.name);
    if (read(settings, setting::isAutoMaskWordsListEnabled))
        out.masked_words = setting_text_lines(read(settings, setting::autoMaskWordsList));
    out.detect_min_lines = read(settings, setting::historyDetectLanguageMinLines);
    out.is_detect_enabled = read(settings, setting::isHistoryDetectLanguageEnabled);
    return out;
}

bool apps_are_excluded(const std::vector<std::string>& app_candidates, const settings::SettingsMap& settings)
{
    return read(settings, setting::isExclusionAppListEnabled)
        && is_app_excluded(app_candidates, setting_text_lines(read(settings, setting::historyExclusionAppList)));
}

bool text_is_excluded(std::string_view text, const std::vector<std::string>& app_candidates, const settings::SettingsMap& settings)
{
    // Negative bounds become huge sizes: a negative minimum refuses every
    // text, a negative maximum accepts every length.
    auto min = static_cast<std::uint64_t>(std::int64_t { read(settings, setting::clipTextMinLength) });
    auto max = static_cast<std::uint64_t>(std::int64_t { read(settings, setting::clipTextMaxLength) });
    if (text.size() < min || (max != 0 && text.size() > max))
        return true;
    if (read(settings, setting::isExclusionListEnabled)
        && text_matches_exclusion_list(text, setting_text_lines(read(settings, setting::historyExclusionList))))
        return true;
    return apps_are_excluded(app_candidates, settings);
}

}
