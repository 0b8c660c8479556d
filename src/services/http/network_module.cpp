#include "services/http/network_module.hpp"

#include "support/program_modules.hpp"

// The module's image (made by the build).
extern "C" __attribute__((visibility("hidden"))) const unsigned char corvanta_network_module_image[];
extern "C" __attribute__((visibility("hidden"))) const unsigned char corvanta_network_module_image_end[];

namespace corvanta::http {

Result<const NetworkModule*> network_module()
{
    // Loaded once; a module that cannot be loaded stays so for the process's life.
    static const Result<const void*> loaded = load_module_table(kNetworkModule,
        { corvanta_network_module_image, corvanta_network_module_image_end }, "web requests are unavailable");
    const void* table = TRY(loaded);
    return static_cast<const NetworkModule*>(table);
}

}
