// Naming the application behind a window, without a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/linux/x11_source_app.hpp"
#include "support/temp_dir.hpp"

namespace corvanta::platform::x11 {
namespace {

// Each line of the sample is a trap for a looser parser: spaces around the equals sign, a
// translated name, and a later group that repeats Name and Exec. Taking the last value seen would
// give "New Window" and "gedit --new".
TEST(DesktopEntryParsing, ReadsOnlyTheDesktopEntryGroup)
{
    auto entry = parse_desktop_entry("# comment\n[Desktop Entry]\nType=Application\nName = Text Editor\n"
                                     "Name[de]=Texteditor\nExec=gedit %U\nStartupWMClass=Gedit\n"
                                     "[Desktop Action new]\nName=New Window\nExec=gedit --new\n");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "Text Editor");
    EXPECT_EQ(entry->exec, "gedit %U");
    EXPECT_EQ(entry->startup_wm_class, "Gedit");
    EXPECT_TRUE(entry->application);
    EXPECT_FALSE(entry->hidden);
    // Without a [Desktop Entry] group the result is empty, even though a Name key is present.
    EXPECT_FALSE(parse_desktop_entry("[Other]\nName=x\n"));
}

TEST(DesktopEntryParsing, FindsTheProgramOfAnExecLine)
{
    // A quoted path stays whole despite its space. A leading env is skipped along with its
    // assignments and its "-u X" option, so "/usr/bin/env -u X FOO=1 prog" comes down to "prog".
    // Blank text or a lone field code such as %U names no program.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"gedit %U", "gedit"},
        {"\"/opt/My App/app\" --flag", "/opt/My App/app"},
        {"env LANG=C GDK_BACKEND=x11 /usr/bin/tool %f", "/usr/bin/tool"},
        {"/usr/bin/env -u X FOO=1 prog", "prog"},
        {"   ", std::nullopt},
        {"%U", std::nullopt},
    };
    for (const auto& [exec, program] : cases)
        EXPECT_EQ(exec_program(exec), program) << exec;
}

class DesktopIndexTest : public ::testing::Test {
protected:
    void entry(const std::filesystem::path& folder, const std::string& file, const std::string& text)
    {
        testing::write_file(m_dir / folder / file, "[Desktop Entry]\nType=Application\n" + text);
    }
    // The order of the folders matters: "user" comes first, and its entry is expected to win over
    // one with the same id in "system".
    DesktopEntryIndex index() { return DesktopEntryIndex({m_dir / "user", m_dir / "system"}); }

    testing::TempDir m_dir;
};

TEST_F(DesktopIndexTest, MatchesExecutablesAndWindowClasses)
{
    // The file has to exist, because std::filesystem::canonical() below throws for a missing path.
    std::string tool = (m_dir / "bin/tool").string();
    testing::write_file(tool, "#!/bin/sh\n");
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    entry("system", "org.example.Tool.desktop", "Name=System Tool\nExec=" + tool + " %f\n");
    entry("user", "org.example.Tool.desktop", "Name=My Tool\nExec=" + tool + "\nStartupWMClass=ToolWin\n");
    // With a program that is not installed, this entry can be reached just through its id, where
    // the subfolder becomes a prefix: sub/viewer.desktop is "sub-viewer".
    entry("system", "sub/viewer.desktop", "Name=Viewer\nExec=viewer-not-installed\n");
    // Names the same tool on purpose. If this hidden entry counted, two entries would claim the
    // executable and the lookup below would find no name.
    entry("system", "gone.desktop", "Name=Gone\nExec=" + tool + "\nHidden=true\n");

    auto desktop = index();
    // The user's entry hides the system one with the same id; a hidden entry counts for nothing.
    EXPECT_EQ(desktop.name_for_executable(std::filesystem::canonical(tool)), "My Tool");
    // Window classes match without regard to case, against StartupWMClass here and against the
    // desktop file id in the next check.
    EXPECT_EQ(desktop.name_for_wm_class("toolwin"), "My Tool");
    EXPECT_EQ(desktop.name_for_wm_class("ORG.EXAMPLE.TOOL"), "My Tool");
    EXPECT_EQ(desktop.name_for_wm_class("sub-viewer"), "Viewer");
    EXPECT_EQ(desktop.name_for_wm_class("nothing"), std::nullopt);
}

TEST_F(DesktopIndexTest, DropsAnExecutableThatSeveralEntriesClaim)
{
    // Both Exec lines start the same shell, so its path cannot tell the two applications apart. No
    // name is expected rather than whichever entry was read first.
    entry("system", "a.desktop", "Name=First\nExec=sh -c one\n");
    entry("system", "b.desktop", "Name=Second\nExec=sh -c two\n");
    auto desktop = index();
    auto sh = resolve_program("sh", "/usr/bin:/bin");
    ASSERT_TRUE(sh);
    EXPECT_EQ(desktop.name_for_executable(std::filesystem::canonical(*sh)), std::nullopt);
}

TEST(AppNaming, FollowsEntryThenClassThenStemWithOwnProcessRules)
{
    testing::TempDir dir;
    testing::write_file(dir / "apps/ed.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec=/usr/bin/ed\n");
    DesktopEntryIndex desktop({dir / "apps"});
    // A made-up process id passed in as our own, so the rules for our own process can be tested
    // without depending on getpid().
    const int own = 4242;
    struct Case {
        AppFacts facts;
        AppRole role;
        std::optional<std::string> name;
    };
    // The entry of the executable beats the class, so "Ed" still gives "Editor"; next comes the
    // class, then the file stem, "other" for other.bin. Our own process has no name as Owner but
    // is "Corvanta" as Foreground, not the lower-case stem. WebKit helper processes give no name
    // as Owner, in either letter case and even with a class set.
    const Case cases[] = {
        {{1, "/usr/bin/ed", "Ed"}, AppRole::Owner, "Editor"},
        {{1, "/usr/bin/other.bin", "OtherClass"}, AppRole::Owner, "OtherClass"},
        {{1, "/usr/bin/other.bin", std::nullopt}, AppRole::Owner, "other"},
        {{std::nullopt, std::nullopt, "EdWindow"}, AppRole::Foreground, "EdWindow"},
        {{std::nullopt, std::nullopt, "ED"}, AppRole::Foreground, "Editor"},
        {{std::nullopt, std::nullopt, std::nullopt}, AppRole::Foreground, std::nullopt},
        {{own, "/usr/bin/corvanta", "Corvanta"}, AppRole::Owner, std::nullopt},
        {{own, "/usr/bin/corvanta", std::nullopt}, AppRole::Foreground, "Corvanta"},
        {{7, "/usr/lib/webkit2gtk-4.1/WebKitWebProcess", std::nullopt}, AppRole::Owner, std::nullopt},
        {{7, "/usr/lib/webkit2gtk-4.1/webkitnetworkprocess", "X"}, AppRole::Owner, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app_name(c.facts, c.role, desktop, own), c.name)
            << (c.facts.executable ? c.facts.executable->string() : "no executable");
}

TEST(AppNaming, ReadsTheExecutableOfAProcess)
{
    auto own = process_executable(static_cast<int>(getpid()));
    ASSERT_TRUE(own);
    // This is the file name of the test binary itself, so renaming the build target means changing
    // it here too.
    EXPECT_EQ(own->filename(), "x11_clipboard_tests");
    EXPECT_EQ(process_executable(-5), std::nullopt);
}

}
}
