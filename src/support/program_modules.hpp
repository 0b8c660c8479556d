#pragma once
// Parts of the program built as modules of their own and carried inside the
// executable, loaded on first use: the libraries only they need are not
// mapped into a run that never uses them, and the program stays one file.
#include "support/result.hpp"

#include <span>
#include <string>
#include <string_view>

namespace corvanta {

// Loads the module image (an ELF shared object named `name` in errors) from
// memory and returns its entry point `symbol`. Each call loads it anew: call
// once and keep the answer. The error names the module and why it could not
// be loaded (for example a library it needs that is not installed).
Result<void*> load_embedded_module(const std::string& name, std::span<const unsigned char> image, const char* symbol);

// What names a module carried in the program: its file (in errors), its
// entry point `const void* entry(unsigned version)`, and the version of the
// table the entry hands out, which changes with the table so that a stale
// module is refused (the entry answers null), not called.
struct ProgramModule {
    const char* file;
    const char* entry;
    unsigned version;
};

// Loads the module from `image` and answers its table. Errors begin with
// `unavailable` ("conversions are unavailable"). Call once and keep the answer.
Result<const void*> load_module_table(const ProgramModule& module, std::span<const unsigned char> image, std::string_view unavailable);

}
