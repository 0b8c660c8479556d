#include "support/program_modules.hpp"

#include "support/files.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace corvanta;

namespace {

std::span<const unsigned char> bytes_of(const std::string& text)
{
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

}

// A module that cannot be loaded is an error naming it and the reason, never
// a crash; a library that loads but lacks the entry point is refused too.
TEST(ProgramModules, UnloadableModulesAreErrorsNamingWhy)
{
    auto library = read_whole_file("/usr/lib/x86_64-linux-gnu/libz.so.1");
    ASSERT_TRUE(library) << library.error().message;
    struct Case {
        std::string image;
        const char* reason;
    };
    const Case cases[] = {
        {"", "file too short"},
        {"text, not code, long enough to be read as the start of an ELF header.........", "invalid ELF header"},
        {*library, "it has no entry point corvanta_test_entry"},
    };
    for (const auto& c : cases) {
        auto loaded = load_embedded_module("test-module.so", bytes_of(c.image), "corvanta_test_entry");
        ASSERT_FALSE(loaded) << c.reason;
        EXPECT_TRUE(loaded.error().message.starts_with("the program module test-module.so could not be loaded: "))
            << loaded.error().message;
        EXPECT_NE(loaded.error().message.find(c.reason), std::string::npos) << loaded.error().message;
    }
}

// Modules loaded one after another are each themselves, not the first one
// again: the loader knows a module by the path it was opened under.
TEST(ProgramModules, EachModuleLoadedIsItself)
{
    struct Case {
        const char* file;
        const char* symbol;
    };
    for (const auto& c : { Case { "/usr/lib/x86_64-linux-gnu/libz.so.1", "zlibVersion" },
             Case { "/usr/lib/x86_64-linux-gnu/libzstd.so.1", "ZSTD_versionNumber" } }) {
        auto library = read_whole_file(c.file);
        ASSERT_TRUE(library) << library.error().message;
        auto loaded = load_embedded_module(c.file, bytes_of(*library), c.symbol);
        EXPECT_TRUE(loaded) << loaded.error().message;
    }
}
