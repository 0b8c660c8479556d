#include "support/library_on_demand.hpp"

#include <dlfcn.h>

#include <string>
#include <vector>

namespace corvanta {

namespace {

std::string loader_reason(const char* fallback)
{
    const char* text = dlerror();
    return text ? text : fallback;
}

}

Status open_library(const char* soname, std::span<const LibrarySymbol> symbols)
{
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return fail("the library " + std::string(soname) + " is unavailable: " + loader_reason("it could not be opened"));
    // All are resolved before any is stored, so a failure leaves no slot
    // pointing into the library it closes.
    std::vector<void*> addresses;
    for (const LibrarySymbol& symbol : symbols) {
        dlerror();
        void* address = dlsym(handle, symbol.name);
        // Every symbol asked for is a function or an object, never a null one.
        if (!address) {
            std::string why = loader_reason("its address is null");
            dlclose(handle);
            return fail("the library " + std::string(soname) + " has no symbol " + symbol.name + ": " + why);
        }
        addresses.push_back(address);
    }
    for (std::size_t index = 0; index < symbols.size(); ++index)
        symbols[index].store(symbols[index].slot, addresses[index]);
    return {};
}

}
