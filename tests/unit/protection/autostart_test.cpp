/*
 * Checks that autostart state lives in a desktop entry file below the user's home. Each test that
 * touches the file first sets up an IsolatedHome, then changes the entry through autostart or
 * write_file and reads the state back with is_autostart_enabled. The last test looks just at the
 * generated text and how the program path is escaped in it.
 */
#include "services/protection/autostart.hpp"
#include "support/temp_dir.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace corvanta::protection;
using corvanta::testing::IsolatedHome;
using corvanta::testing::read_file;
using corvanta::testing::write_file;

TEST(Autostart, EnableWritesTheEntryAndDisableRemovesIt)
{
    IsolatedHome home;
    auto launch = build_auto_launch();
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->entry_file, home.home() / ".config/autostart/corvanta.desktop");
    EXPECT_EQ(is_autostart_enabled(), false);

    EXPECT_EQ(autostart(AutostartChange::Enable), true);
    EXPECT_EQ(is_autostart_enabled(), true);
    auto text = read_file(launch->entry_file);
    EXPECT_THAT(text, ::testing::StartsWith("[Desktop Entry]\nType=Application\nName=Corvanta\n"));
    // The entry starts the running binary, here the test program; the plain comparison holds while
    // that path needs no quoting.
    EXPECT_THAT(text, ::testing::HasSubstr("\nExec=" + fs::read_symlink("/proc/self/exe").string() + "\n"));

    EXPECT_EQ(autostart(AutostartChange::Disable), false);
    EXPECT_FALSE(fs::exists(launch->entry_file));
    // Disabling with no entry left is not an error: the result is again the state false.
    EXPECT_EQ(autostart(AutostartChange::Disable), false);
}

TEST(Autostart, HiddenEntryCountsAsOffUntilEnabledAgain)
{
    IsolatedHome home;
    auto entry = home.home() / ".config/autostart/corvanta.desktop";
    // Spaces around the equals sign must not keep the key from being recognised.
    write_file(entry, "[Desktop Entry]\nType=Application\nExec=/x\nHidden = true\n");
    EXPECT_EQ(is_autostart_enabled(), false);
    // Hidden counts in the [Desktop Entry] group alone, so the true in the other group leaves
    // autostart on.
    write_file(entry, "[Desktop Entry]\nHidden=false\n[Other Group]\nHidden=true\n");
    EXPECT_EQ(is_autostart_enabled(), true);
    write_file(entry, "[Desktop Entry]\nHidden=true\n");
    EXPECT_EQ(autostart(AutostartChange::Enable), true);
}

TEST(Autostart, ExecQuotesPathsThatNeedIt)
{
    // Two escaping layers meet here: quoting puts a backslash before $ and ", and the desktop
    // file's string rules double that backslash, so a$b becomes a\\$b. A percent sign would start
    // a field code and is doubled, which by itself calls for no quotes.
    struct Case {
        const char* path;
        const char* exec;
    } cases[] = {
        { "/usr/bin/corvanta", "Exec=/usr/bin/corvanta\n" },
        { "/opt/My Apps/corvanta", "Exec=\"/opt/My Apps/corvanta\"\n" },
        { "/opt/a$b/c\"d", "Exec=\"/opt/a\\\\$b/c\\\\\"d\"\n" },
        { "/opt/100%/corvanta", "Exec=/opt/100%%/corvanta\n" },
    };
    for (const auto& c : cases) {
        AutoLaunch launch { "Corvanta", c.path, "/unused" };
        EXPECT_THAT(desktop_entry_text(launch), ::testing::HasSubstr(c.exec)) << c.path;
    }
}
