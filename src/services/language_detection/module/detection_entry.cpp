// The language detection module's entry point
// (services/language_detection/language_detection_module.hpp).
#include "services/language_detection/language_detection_module.hpp"
#include "lang_detect/detector.hpp"

#include <exception>

namespace corvanta::language_detection {
namespace {

// The table's function type is noexcept, so an exception leaving this function would end the
// program. A std::exception from the detector is therefore turned into a failed Result.
Result<std::string> detect_language(std::string_view text, const std::vector<std::string>& languages,
    const std::vector<std::string>& priority) noexcept
{
    try {
        lang_detect::DetectOptions options;
        options.languages = languages;
        options.priority = priority;
        return lang_detect::detect_language(text, options).language;
    } catch (const std::exception& error) {
        return fail(std::string("the language could not be detected: ") + error.what());
    }
}

// Static storage keeps the address handed out below valid for as long as the module stays loaded.
constexpr LanguageDetectionModule kModule { detect_language };

}
}

// The module's entry point (program_modules.hpp's load_module_table).
extern "C" __attribute__((visibility("default"))) const void* corvanta_language_detection_module(unsigned version)
{
    // Version 1 gets the table and 2 gets null, so a caller built for another table layout never
    // reads this one.
    return version == corvanta::language_detection::kLanguageDetectionModule.version
        ? &corvanta::language_detection::kModule
        : nullptr;
}
