#include "support/program_modules.hpp"

#include "support/files.hpp"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

namespace corvanta {

Result<void*> load_embedded_module(const std::string& name, std::span<const unsigned char> image, const char* symbol)
{
    auto failed = [&name](const std::string& why) { return fail("the program module " + name + " could not be loaded: " + why); };
    int file = ::memfd_create(name.c_str(), MFD_CLOEXEC);
    if (file < 0)
        return failed(system_error_text(errno));
    if (auto written = write_all(file, {reinterpret_cast<const char*>(image.data()), image.size()}); !written) {
        ::close(file);
        return failed(written.error().message);
    }
    // RTLD_NODELETE: what the module hands out stays valid for the process's life.
    void* handle = dlopen(("/proc/self/fd/" + std::to_string(file)).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        ::close(file);
        const char* text = dlerror();
        return failed(text ? text : "it could not be opened");
    }
    // The descriptor of a loaded module stays open: the loader knows a module
    // by the path it was opened under, and a later module opened under the
    // same descriptor number would be taken for this one.
    dlerror();
    if (void* entry = dlsym(handle, symbol))
        return entry;
    return failed(std::string("it has no entry point ") + symbol);
}

Result<const void*> load_module_table(const ProgramModule& module, std::span<const unsigned char> image, std::string_view unavailable)
{
    auto entry = load_embedded_module(module.file, image, module.entry);
    if (!entry)
        return fail(std::string(unavailable) + ": " + entry.error().message);
    const void* table = reinterpret_cast<const void* (*)(unsigned)>(*entry)(module.version);
    if (!table)
        return fail(std::string(unavailable) + ": the program module " + module.file + " belongs to another version of the program");
    return table;
}

}
