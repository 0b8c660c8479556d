#pragma once
// Names the programming or markup language of a text by scoring each line
// against fixed per-language pattern lists. Safe to call from several threads.
#include "detectable_languages/detectable_languages.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvanta::lang_detect {

// Every field may be absent; an absent DetectOptions means all are absent.
struct DetectOptions {
    // Only these languages are scored (exact, case-sensitive names).
    std::optional<std::vector<std::string>> languages;
    // Preferred languages, first the most; they sort first and get a boost.
    std::optional<std::vector<std::string>> priority;
    // Absent means true: texts of more than 100 lines are cut to their top.
    std::optional<bool> shorten_long_input;
    // Absent means false: when true, any scored language beats "Unknown".
    std::optional<bool> never_unknown;
};

struct DetectionResult {
    std::string language;
    // The reported language with its final score; empty for "Unknown".
    std::unordered_map<std::string, std::int32_t> statistics;
};

// Never fails: every text (UTF-8) and every options record give a result, and
// the same input always gives the same result.
DetectionResult detect_language(std::string_view text, const DetectOptions& options = {});

}
