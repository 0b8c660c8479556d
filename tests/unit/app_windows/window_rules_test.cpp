/*
 * Checks the rules above single windows: split and joined view, which windows a toggle or a start
 * opens, the record of open windows, minimum sizes, quitting and saved states. SetUp hands the
 * shell its services and loads the window states before it creates main. A test then sets entries
 * in the settings maps, calls a rule, and reads the outcome back from the same maps, the windows
 * and main's events.
 */
#include "app_windows/window_commands.hpp"
#include "app_windows/window_ops.hpp"
#include "app_windows/window_states.hpp"
#include "shell_fixture.hpp"
#include "support/fake_capabilities.hpp"
#include "support/temp_dir.hpp"
#include "window-state/state_file.hpp"

namespace corvanta::app_windows {
namespace {

// Settings as two maps, booleans and texts; a write of `refuse_write` fails.
class MapSettings final : public settings::SettingsAccess {
public:
    settings::SettingsSnapshot snapshot() const override
    {
        // Each snapshot is a fresh map: edits a test makes later do not reach it, only the next
        // one. A name held in both maps ends up with its text row, since texts are written last.
        auto map = std::make_shared<settings::SettingsMap>();
        for (const auto& [name, value] : bools)
            (*map)[name] = { name, std::nullopt, value, std::nullopt };
        for (const auto& [name, text] : texts)
            (*map)[name] = { name, text, std::nullopt, std::nullopt };
        return map;
    }
    Status save(std::span<const models::Setting> rows) override
    {
        // Rows are applied one at a time, so rows ahead of the refused one stay written. A row
        // with neither value changes nothing.
        for (const auto& row : rows) {
            if (row.name == refuse_write)
                return fail("disk full");
            if (row.value_bool)
                bools[row.name] = *row.value_bool;
            if (row.value_text)
                texts[row.name] = *row.value_text;
        }
        return {};
    }

    std::map<std::string, bool> bools;
    std::map<std::string, std::string> texts;
    std::string refuse_write;
};

class NoPaste final : public HistoryPaste {
public:
    void paste_history_item(const std::string&) override { }
};

// The windows over settings kept in a map; window tasks run on the test's
// thread, which is the fake's main thread.
class WindowRulesTest : public ShellTest {
protected:
    void SetUp() override
    {
        shell->set_services({ .settings = settings, .tray = tray, .paste = paste });
        shell->load_window_states(dir.path());
        ASSERT_TRUE(create_main_window(*shell));
        call("main", "plugin:event|listen", {{"event", "split-view-changed"}});
    }
    std::vector<std::string> main_events()
    {
        webviews.run_pending();
        return events("main");
    }
    // The has_window check guards the dereference. Whether the window is minimized is not looked
    // at here, unlike in the toggle rule.
    bool shown(const char* label) { return webviews.has_window(label) && webviews.window(label)->visible; }

    testing::TempDir dir;
    MapSettings settings;
    // The aliases point into settings and tray, so they must stay declared after them.
    std::map<std::string, bool>& bools = settings.bools;
    std::map<std::string, std::string>& texts = settings.texts;
    std::string& refuse_write = settings.refuse_write;
    testing::CountingTrayMenu tray;
    std::atomic<int>& tray_rebuilds = tray.m_rebuilds;
    NoPaste paste;
};

TEST_F(WindowRulesTest, SplitAndJoinSwapTheViewAndTellThePages)
{
    ASSERT_TRUE(split_windows(*shell));
    EXPECT_TRUE(bools["isSplitView"]);
    EXPECT_TRUE(shown("history"));
    // Main was built hidden and the split leaves it so, hence the record names history alone.
    EXPECT_EQ(texts["lastOpenWindows"], "history");
    // Already split: nothing more happens.
    ASSERT_TRUE(split_windows(*shell));
    EXPECT_EQ(tray_rebuilds, 1);
    ASSERT_TRUE(join_app_windows(*shell));
    EXPECT_FALSE(bools["isSplitView"]);
    EXPECT_FALSE(webviews.has_window("history"));
    EXPECT_TRUE(shown("main"));
    EXPECT_TRUE(shell->window_states()->cache().get("main:split"));
    EXPECT_EQ(main_events(), (std::vector<std::string>{"split-view-changed true", "split-view-changed false"}));
}

TEST_F(WindowRulesTest, ASplitRefusedOrFailingLeavesTheJoinedView)
{
    bools["isHistoryPanelVisibleOnly"] = true;
    ASSERT_TRUE(split_windows(*shell));
    // contains is used because operator[] would insert the entry whose absence is being checked.
    EXPECT_FALSE(bools.contains("isSplitView"));
    EXPECT_EQ(tray_rebuilds, 0);
    bools.erase("isHistoryPanelVisibleOnly");
    webviews.fail_next("create", "history");
    EXPECT_FALSE(split_windows(*shell));
    EXPECT_FALSE(bools["isSplitView"]);
    // The failed creation comes after the view was announced, so a second event takes the
    // announcement back and the setting returns to false.
    EXPECT_EQ(main_events(), (std::vector<std::string>{"split-view-changed true", "split-view-changed false"}));
    refuse_write = "isSplitView";
    EXPECT_EQ(split_windows(*shell).error().message, "Failed to save isSplitView: disk full");
}

TEST_F(WindowRulesTest, TheRecordOfOpenWindows)
{
    // The pair is main, then history. A missing record means both and an empty one neither; names
    // match exactly, so " main" with its leading space opens nothing, while their order does not
    // matter.
    struct Case {
        std::optional<std::string> text;
        std::pair<bool, bool> expected;
    } cases[] = {
        {std::nullopt, {true, true}}, {"", {false, false}}, {"history,main", {true, true}}, {" main", {false, false}},
        {"history", {false, true}}, {"main", {true, false}},
    };
    for (const auto& test : cases) {
        if (test.text)
            texts["lastOpenWindows"] = *test.text;
        else
            texts.erase("lastOpenWindows");
        EXPECT_EQ(last_open_windows(*shell), test.expected) << test.text.value_or("(missing)");
    }
}

TEST_F(WindowRulesTest, ToggleFollowsTheTable)
{
    // Joined, nothing shown: main opens; shown and not in front: the hotkey
    // brings it forward, the tray hides it.
    ASSERT_TRUE(toggle_app_windows(*shell, true));
    EXPECT_TRUE(shown("main"));
    ASSERT_TRUE(toggle_app_windows(*shell, true));
    EXPECT_TRUE(shown("main"));
    webviews.foreground = "main";
    ASSERT_TRUE(toggle_app_windows(*shell, true));
    EXPECT_FALSE(shown("main"));
    ASSERT_TRUE(toggle_app_windows(*shell, false));
    ASSERT_TRUE(toggle_app_windows(*shell, false));
    EXPECT_FALSE(shown("main"));

    // Split, nothing shown: the record decides; hiding records first.
    bools["isSplitView"] = true;
    texts["lastOpenWindows"] = "history";
    ASSERT_TRUE(toggle_app_windows(*shell, false));
    EXPECT_TRUE(shown("history") && !shown("main"));
    ASSERT_TRUE(toggle_app_windows(*shell, false));
    // Written while history was still visible; a record made after the hide would be empty.
    EXPECT_EQ(texts["lastOpenWindows"], "history");
    // An empty record would open nothing, so the toggle falls back to both windows.
    texts["lastOpenWindows"] = "";
    ASSERT_TRUE(toggle_app_windows(*shell, false));
    EXPECT_TRUE(shown("history") && shown("main"));
    // A minimized window counts as not shown.
    ASSERT_TRUE(webviews.minimize("main"));
    ASSERT_TRUE(hide_app_window(*shell, "history"));
    // If the minimized main counted as shown, this call would hide it instead of bringing it back.
    ASSERT_TRUE(toggle_app_windows(*shell, false));
    EXPECT_TRUE(shown("main") && !webviews.window("main")->minimized);
}

TEST_F(WindowRulesTest, StartUpWindows)
{
    // Joined view ignores the record: "history" still opens main, and keep_closed leaves nothing.
    // In split view the record decides and keep_closed only takes main out, so "main,history"
    // gives history alone.
    struct Case {
        bool split, keep_closed;
        const char* record;
        std::pair<bool, bool> expected;
    } cases[] = {
        {false, false, "history", {true, false}}, {false, true, "main", {false, false}},
        {true, true, "main,history", {false, true}}, {true, false, "main", {true, false}},
    };
    for (const auto& test : cases) {
        bools["isSplitView"] = test.split;
        bools["isKeepMainWindowClosedOnRestartEnabled"] = test.keep_closed;
        texts["lastOpenWindows"] = test.record;
        EXPECT_EQ(windows_to_open_at_start(*shell), test.expected) << test.split << test.keep_closed << test.record;
    }
}

TEST_F(WindowRulesTest, ShowAndHideRecordOnlyInSplitView)
{
    ASSERT_TRUE(show_window(*shell, "history", std::nullopt));
    EXPECT_TRUE(shown("main"));
    EXPECT_FALSE(texts.contains("lastOpenWindows"));
    bools["isSplitView"] = true;
    texts["lastOpenWindows"] = "main";
    // The third argument names a second window to show in the same call; both then enter the
    // record.
    ASSERT_TRUE(show_window(*shell, "main", std::string("history")));
    EXPECT_EQ(texts["lastOpenWindows"], "main,history");
    ASSERT_TRUE(hide_window(*shell, "main"));
    EXPECT_EQ(texts["lastOpenWindows"], "history");
    // Hiding the last window keeps the record made before the hide.
    ASSERT_TRUE(hide_window(*shell, "history"));
    EXPECT_EQ(texts["lastOpenWindows"], "history");
}

TEST_F(WindowRulesTest, MinimumSizesFollowThePanelSettings)
{
    EXPECT_EQ(main_window_min_size_for(false, true).width, 720);
    EXPECT_EQ(main_window_min_size_for(true, false).width, 310);
    EXPECT_EQ(main_window_min_size_for(true, true).height, 400);
    bools["isHistoryPanelVisibleOnly"] = true;
    bools["isSmallWindowAllowed"] = true;
    ASSERT_TRUE(apply_main_window_min_size(*shell, "isSmallWindowAllowed"));
    ASSERT_TRUE(webviews.resize("main", {300, 400}));
    bools["isSmallWindowAllowed"] = false;
    // The minimum rises from a height of 400 to 310 by 620, and the 300 by 400 window is grown to
    // exactly that.
    ASSERT_TRUE(apply_main_window_min_size(*shell, "isSmallWindowAllowed"));
    EXPECT_EQ(webviews.window("main")->options.size.width, 310);
    EXPECT_EQ(webviews.window("main")->options.size.height, 620);
    // Within a pixel of the minimum: kept; further under it: reset.
    bools.clear();
    ASSERT_TRUE(webviews.resize("main", {719, 620}));
    ASSERT_TRUE(ensure_main_window_size(*shell));
    EXPECT_EQ(webviews.window("main")->options.size.width, 719);
    ASSERT_TRUE(webviews.resize("main", {718, 620}));
    ASSERT_TRUE(ensure_main_window_size(*shell));
    // Two pixels under 720 resets the window to its built width, not to the minimum.
    EXPECT_EQ(webviews.window("main")->options.size.width, 1100);
}

TEST_F(WindowRulesTest, QuitSavesEveryWindowAndEndsWithZero)
{
    ASSERT_TRUE(webviews.move("main", 40, 60));
    quit_app(*shell);
    EXPECT_EQ(webviews.quit_status(), std::nullopt);  // posted to the loop
    webviews.run_pending();
    EXPECT_EQ(webviews.quit_status(), 0);
    auto saved = window_state::read_window_states(dir.path());
    EXPECT_EQ(saved.at("main").x, 40);
    EXPECT_EQ(saved.at("main").width, 1100);
}

TEST_F(WindowRulesTest, WindowStateCommandsCheckFlagsFirst)
{
    EXPECT_EQ(save_window_state(*shell, 64).error().message, "Invalid state flags bits: 64");
    EXPECT_TRUE(save_window_state(*shell, 16));
    // 70 is 64 + 4 + 2: the one unknown bit rejects the whole value, and the message gives the
    // full number. The flags are checked before the label, as the unknown window is not mentioned;
    // 63, the six low bits, gets past to the label check.
    EXPECT_EQ(restore_state(*shell, "nowhere", 70).error().message, "Invalid state flags bits: 70");
    EXPECT_EQ(restore_state(*shell, "nowhere", 63).error().message, "Couldn't find window with label: nowhere");
    EXPECT_TRUE(restore_state(*shell, "main", 63));
    // The quick-paste window is never given an entry.
    open("quickpaste");
    shell->window_states()->on_window_ready("quickpaste");
    EXPECT_FALSE(shell->window_states()->cache().get("quickpaste"));
}

}
}
