/*
 * Checks how paths are sorted into display types, mostly against real files in a temporary folder.
 * Each case pairs a path with a PATHEXT value, applied through the environment just before the
 * call, so the same extension can give different answers. The simpler check_path is then held to
 * File, Folder and Other, and both functions must give the same error for a path that is missing
 * or empty.
 */
#include "services/path_checks.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace corvanta;

namespace {

struct PathEnvironment {
    // A null pointer removes the variable, which differs from setting it to an empty text.
    explicit PathEnvironment(const char* pathext)
    {
        if (pathext)
            setenv("PATHEXT", pathext, 1);
        else
            unsetenv("PATHEXT");
    }
    ~PathEnvironment() { unsetenv("PATHEXT"); }
};

}

TEST(PathChecks, ClassifiesByKindExtensionAndExecuteBit)
{
    corvanta::testing::TempDir dir;
    auto make = [&](const std::string& name, mode_t mode) {
        corvanta::testing::write_file(dir / name, "x");
        ::chmod((dir / name).c_str(), mode);
        return (dir / name).string();
    };
    std::filesystem::create_directories(dir / "Tools.cmd");
    std::filesystem::create_directories(dir / "plain");

    struct Case {
        std::string path;
        const char* pathext;
        const char* type;
    };
    // The files are created while this array is filled, before the first check runs. An .exe is
    // Executable when PATHEXT lists it and App when the variable is unset. The name .hidden stays
    // File although .HIDDEN is listed, because a leading dot does not start an extension.
    const Case cases[] = {
        { make("Run.BAT", 0644), ".COM;.EXE;.BAT;.CMD", "Executable script" },
        { make("deploy.sh", 0644), ".COM;.EXE;.BAT;.CMD", "Script" },
        { make("setup.exe", 0644), ".COM;.EXE;.BAT;.CMD", "Executable" },
        { make("other.exe", 0644), nullptr, "App" },
        { make("Notes.lnk", 0644), ".EXE", "Parallels" },
        { make("Machine.vbox", 0644), nullptr, "VirtualBox" },
        { make("Disk.VDI", 0644), nullptr, "VirtualBox" },
        { (dir / "Tools.cmd").string(), ".CMD", "Executable script" },
        { (dir / "plain").string(), nullptr, "Folder" },
        { make("tool", 0755), nullptr, "Executable" },
        { make("tool.sh", 0755), nullptr, "Executable script" },
        { make("notes", 0644), nullptr, "File" },
        { make(".hidden", 0644), ".HIDDEN", "File" },
        { "/dev/null", nullptr, "Other" },
    };
    for (const auto& c : cases) {
        PathEnvironment environment(c.pathext);
        auto type = services::path_type_check(c.path);
        ASSERT_TRUE(type) << c.path;
        EXPECT_EQ(*type, c.type) << c.path;
    }
}

TEST(PathChecks, CheckPathAndMissingPaths)
{
    corvanta::testing::TempDir dir;
    corvanta::testing::write_file(dir / "f.txt", "x");
    EXPECT_EQ(*services::check_path((dir / "f.txt").string()), "File");
    EXPECT_EQ(*services::check_path(dir.path().string()), "Folder");
    EXPECT_EQ(*services::check_path("/dev/null"), "Other");
    for (auto missing : { (dir / "missing").string(), std::string() }) {
        EXPECT_EQ(services::check_path(missing).error().message, "Path does not exist");
        EXPECT_EQ(services::path_type_check(missing).error().message, "Path does not exist");
    }
}
