#include "services/conversion/conversion_module.hpp"

#include "support/program_modules.hpp"

// The module's image (made by the build).
extern "C" __attribute__((visibility("hidden"))) const unsigned char corvanta_conversion_module_image[];
extern "C" __attribute__((visibility("hidden"))) const unsigned char corvanta_conversion_module_image_end[];

namespace corvanta::conversion {

Result<std::string> format_convert(std::string_view text, std::string_view conversion_type)
{
    // Loaded once; a module that cannot be loaded stays so for the process's life.
    static const Result<const void*> loaded = load_module_table(kConversionModule,
        { corvanta_conversion_module_image, corvanta_conversion_module_image_end }, "conversions are unavailable");
    const void* table = TRY(loaded);
    return static_cast<const ConversionModule*>(table)->format_convert(text, conversion_type);
}

}
