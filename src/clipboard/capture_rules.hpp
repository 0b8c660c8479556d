#pragma once
// The capture settings as the pipeline reads them from a settings snapshot,
// and the exclusion rules.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/history/capture.hpp"
#include "services/settings/app_settings.hpp"

namespace corvanta::clipboard {

// Lines of a setting's text (see text::split_lines); the default when absent.
std::vector<std::string> setting_text_lines(const std::optional<std::string>& value, std::vector<std::string> fallback = {});
// True when a line of the text contains an entry, both lower-cased.
bool text_matches_exclusion_list(std::string_view text, const std::vector<std::string>& entries);
// True when a candidate equals an entry, both lower-cased; whole names only.
bool is_app_excluded(const std::vector<std::string>& candidates, const std::vector<std::string>& entries);

history_service::HistoryCaptureSettings capture_settings(const settings::SettingsMap& settings);

// True when a captured text fails the length bounds or an enabled exclusion
// list (texts, or the applications seen during the change).
bool text_is_excluded(std::string_view text, const std::vector<std::string>& app_candidates, const settings::SettingsMap& settings);
// True when the application exclusion list is on and names a seen application.
bool apps_are_excluded(const std::vector<std::string>& app_candidates, const settings::SettingsMap& settings);

}
