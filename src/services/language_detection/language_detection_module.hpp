#pragma once
// The program's language detection module (corvanta-lang-detect.so): the
// code-language detector of libs/lang_detect with RE2, on which it matches.
// It is loaded on the first text long enough to detect, so a run that
// captures none never maps either.
#include "support/program_modules.hpp"
#include "support/result.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace corvanta::language_detection {

// The version changes with the table below.
inline constexpr ProgramModule kLanguageDetectionModule { "corvanta-lang-detect.so", "corvanta_language_detection_module", 1 };

struct LanguageDetectionModule {
    // lang_detect::detect_language (lang_detect/detector.hpp) scoring only
    // `languages`, with `priority` preferred; the error says why it could
    // not run.
    Result<std::string> (*detect_language)(std::string_view text, const std::vector<std::string>& languages,
        const std::vector<std::string>& priority) noexcept;
};

// The language of `text` as lang_detect::detect_language names it (or
// lang_detect::UNKNOWN_LANGUAGE), loading the module on the first call; fails
// with why when the module cannot be loaded.
Result<std::string> detect_language(std::string_view text, const std::vector<std::string>& languages,
    const std::vector<std::string>& priority);

}
