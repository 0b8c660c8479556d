#include "services/requests/regex_module.hpp"

#include "support/program_modules.hpp"

// The module's image (made by the build).
extern "C" __attribute__((visibility("hidden"))) const unsigned char corvanta_regex_module_image[];
extern "C" __attribute__((visibility("hidden"))) const unsigned char corvanta_regex_module_image_end[];

namespace corvanta::requests {

Result<const RegexModule*> regex_module()
{
    // Loaded once; a module that cannot be loaded stays so for the process's life.
    static const Result<const void*> loaded = load_module_table(kRegexModule,
        { corvanta_regex_module_image, corvanta_regex_module_image_end }, "regular expressions are unavailable");
    const void* table = TRY(loaded);
    return static_cast<const RegexModule*>(table);
}

}
