#include "services/language_detection/language_detection_module.hpp"

#include "support/program_modules.hpp"

// The module's image (made by the build).
extern "C" __attribute__((visibility("hidden"))) const unsigned char corvanta_language_detection_module_image[];
extern "C" __attribute__((visibility("hidden"))) const unsigned char corvanta_language_detection_module_image_end[];

namespace corvanta::language_detection {

Result<std::string> detect_language(std::string_view text, const std::vector<std::string>& languages,
    const std::vector<std::string>& priority)
{
    // Loaded once; a module that cannot be loaded stays so for the process's life.
    static const Result<const void*> loaded = load_module_table(kLanguageDetectionModule,
        { corvanta_language_detection_module_image, corvanta_language_detection_module_image_end },
        "language detection is unavailable");
    const void* table = TRY(loaded);
    return static_cast<const LanguageDetectionModule*>(table)->detect_language(text, languages, priority);
}

}
