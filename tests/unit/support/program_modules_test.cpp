#include "support/program_modules.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace corvanta;

// A module that cannot be loaded is an error naming it and the reason, never
// a crash; the reasons are told apart so that a broken install can be fixed.
TEST(ProgramModules, UnloadableModulesAreErrorsNamingWhy)
{
    const auto folder = std::filesystem::temp_directory_path() / ("corvanta-modules-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "not-a-library.so") << "text, not code";
    struct Case {
        std::vector<std::filesystem::path> folders;
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {{}, "corvanta-network.so", "it is in none of the program's module folders"},
        {{folder}, "corvanta-network.so", "it is in none of the program's module folders"},
        {{folder}, "not-a-library.so", "not-a-library.so: file too short"},
        {{"/usr/lib/x86_64-linux-gnu"}, "libz.so.1", "has no entry point corvanta_network_module"},
    };
    for (const auto& c : cases) {
        auto loaded = load_module_symbol(c.folders, c.file, "corvanta_network_module");
        ASSERT_FALSE(loaded) << c.file;
        EXPECT_TRUE(loaded.error().message.starts_with(std::string("the program module ") + c.file + " could not be loaded: "))
            << loaded.error().message;
        EXPECT_NE(loaded.error().message.find(c.reason), std::string::npos) << loaded.error().message;
    }
    std::filesystem::remove_all(folder);
}

// A test executable lies inside the build tree, so it finds the build tree's
// modules (the installed program's folder comes first).
TEST(ProgramModules, BuildTreeExecutablesFindTheBuildTreesModules)
{
    auto folders = program_module_folders();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[1].filename(), "modules");
    auto entry = load_module_symbol(folders, "corvanta-network.so", "corvanta_network_module");
    EXPECT_TRUE(entry) << entry.error().message;
}
