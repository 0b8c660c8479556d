#include "support/program_modules.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <system_error>

namespace corvanta {

std::vector<std::filesystem::path> program_module_folders()
{
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return folders;
    folders.push_back((executable.parent_path() / CORVANTA_MODULE_FOLDER_FROM_PROGRAM).lexically_normal());
    // Only an executable of the build tree uses the build tree's modules: an
    // installed program never reads code from where it was built.
    const std::filesystem::path build_tree = CORVANTA_BUILD_TREE;
    auto [tree_end, executable_at] = std::mismatch(build_tree.begin(), build_tree.end(), executable.begin(), executable.end());
    if (tree_end == build_tree.end())
        folders.push_back(build_tree / "modules");
    return folders;
}

Result<void*> load_module_symbol(const std::vector<std::filesystem::path>& folders, const std::string& file_name,
                                 const char* symbol)
{
    std::string why = "it is in none of the program's module folders";
    for (const auto& folder : folders) {
        auto path = folder / file_name;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            continue;
        // RTLD_NODELETE: what the module handed out stays valid for the process's life.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle) {
            const char* text = dlerror();
            why = text ? text : "it could not be opened";
            continue;
        }
        dlerror();
        if (void* entry = dlsym(handle, symbol))
            return entry;
        why = path.string() + " has no entry point " + symbol;
    }
    return fail("the program module " + file_name + " could not be loaded: " + why);
}

}
