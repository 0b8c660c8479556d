#pragma once
// Parts of the program built as modules of their own and loaded on first use,
// so that the libraries only they need are not mapped into every run.
#include "support/result.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace corvanta {

// Where the program's modules are: the installed program's module folder
// (found from the running executable), and the build tree's module folder
// when the running executable lies inside that build tree.
std::vector<std::filesystem::path> program_module_folders();

// Loads `file_name` from the first of `folders` that holds it (once per
// process; later calls find it loaded) and returns its entry point `symbol`.
// The error names the module and why it could not be loaded.
Result<void*> load_module_symbol(const std::vector<std::filesystem::path>& folders, const std::string& file_name,
                                 const char* symbol);

}
