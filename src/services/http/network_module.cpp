#include "services/http/network_module.hpp"

#include "support/program_modules.hpp"

namespace corvanta::http {

Result<const NetworkModule*> network_module()
{
    // Loaded once; a missing module stays missing for the process's life.
    static const Result<const NetworkModule*> loaded = []() -> Result<const NetworkModule*> {
        auto entry = load_module_symbol(program_module_folders(), kNetworkModuleFile, kNetworkModuleEntry);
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
