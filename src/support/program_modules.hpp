#pragma once
// Parts of the program built as modules of their own and carried inside the
// executable, loaded on first use: the libraries only they need are not
// mapped into a run that never uses them, and the program stays one file.
#include "support/result.hpp"

#include <span>
#include <string>

namespace corvanta {

// Loads the module image (an ELF shared object named `name` in errors) from
// memory and returns its entry point `symbol`. Each call loads it anew: call
// once and keep the answer. The error names the module and why it could not
// be loaded (for example a library it needs that is not installed).
Result<void*> load_embedded_module(const std::string& name, std::span<const unsigned char> image, const char* symbol);

}
