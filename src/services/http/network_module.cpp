#include "services/http/network_module.hpp"

#include "support/program_modules.hpp"

// The module's image (network_module_image.cpp, made by the build).
extern "C" __attribute__((visibility("hidden"))) const unsigned char corvanta_network_module_image[];
extern "C" __attribute__((visibility("hidden"))) const unsigned char corvanta_network_module_image_end[];

namespace corvanta::http {

Result<const NetworkModule*> network_module()
{
    // Loaded once; a module that cannot be loaded stays so for the process's life.
    static const Result<const NetworkModule*> loaded = []() -> Result<const NetworkModule*> {
        std::span<const unsigned char> image(corvanta_network_module_image, corvanta_network_module_image_end);
        auto entry = load_embedded_module(kNetworkModuleFile, image, kNetworkModuleEntry);
        if (!entry)
            return fail("web requests are unavailable: " + entry.error().message);
        const NetworkModule* module = reinterpret_cast<NetworkModuleEntry>(*entry)(kNetworkModuleVersion);
        if (!module)
            return fail(std::string("web requests are unavailable: the program module ") + kNetworkModuleFile
                        + " belongs to another version of the program");
        return module;
    }();
    return loaded;
}

}
