/*
 * Runs the window-state rules against FakeWindow and a hand-filled cache, then compares the cached
 * numbers, the ordered window calls or the file written. Reading a window gives an update with
 * optional fields, merging puts such an update into a stored state, and restoring sends a stored
 * state back to a window. Switching layouts combines saving and restoring under keys such as
 * main:split.
 */
#include "fake_window.hpp"

#include "support/temp_dir.hpp"
#include "window-state/state_file.hpp"

#include <gtest/gtest.h>

namespace corvanta::window_state {
namespace {

// The excluded label is fixed here; the saving test relies on quickpaste being left alone although
// its window is open.
WindowStateCache cache_with(StateMap states) { return WindowStateCache({"quickpaste"}, std::move(states)); }

// Current and previous positions start out equal, so a test that must tell them apart sets them
// itself.
WindowState sized(double width, double height, std::int32_t x = 100, std::int32_t y = 50)
{
    return WindowState{width, height, x, y, x, y, false, true, false};
}

// The fields left unset tell the merge to keep what is stored.
WindowStateUpdate at(std::pair<std::int32_t, std::int32_t> position)
{
    WindowStateUpdate update;
    update.position = position;
    return update;
}

WindowStateUpdate on(Monitor monitor, std::optional<bool> maximized = std::nullopt)
{
    WindowStateUpdate update;
    update.monitor = monitor;
    update.maximized = maximized;
    return update;
}

TEST(StateMerge, PositionsAndMonitorsFollowTheRules)
{
    WindowState state = sized(800, 600, 100, 50);
    apply_state_update(at({300, 400}), state);
    // A new position goes into the previous one as well; the old 100,50 is kept in neither.
    EXPECT_EQ(std::tuple(state.x, state.y, state.previous_x, state.previous_y), std::tuple(300, 400, 300, 400));

    // Maximized on the monitor holding its title strip: the normal position stays.
    apply_state_update(on(Monitor{0, 0, 1920, 1080, 1}, true), state);
    EXPECT_EQ(std::tuple(state.x, state.y, state.maximized), std::tuple(300, 400, true));

    // Maximized on another monitor: 50 scaled pixels in from its corner.
    apply_state_update(on(Monitor{1920, 0, 2560, 1440, 1.5}), state);
    // The state is still maximized from the step before, and 300,400 lies outside this monitor.
    // The offset is 50 * 1.5 = 75, which gives x = 1920 + 75 = 1995 and y = 0 + 75 = 75.
    EXPECT_EQ(std::tuple(state.x, state.y, state.previous_x, state.previous_y), std::tuple(1995, 75, 1995, 75));

    WindowState untouched = state;
    apply_state_update({}, state);
    EXPECT_EQ(state, untouched);
}

TEST(StateRead, FlagsChooseWhatIsRead)
{
    FakeWindow window;
    window.scale = 2;
    window.inner = {800, 600};
    auto update = read_window_geometry(window, 3);
    ASSERT_TRUE(update);
    // The size is converted to logical units, 800x600 at scale 2 being 400x300, while the position
    // stays as the window reports it.
    EXPECT_EQ(update->size, std::pair(400.0, 300.0));
    EXPECT_EQ(update->position, std::pair(10, 20));
    EXPECT_FALSE(update->maximized || update->visible || update->fullscreen);

    window.inner = {398, 600};  // 199 logical: not usable, not kept
    EXPECT_FALSE(read_window_geometry(window, 63)->size);

    window.maximized = true;
    update = read_window_geometry(window, 63);
    // The size and position of a maximized window are not its normal ones, so neither is read and
    // the monitor is recorded instead.
    EXPECT_FALSE(update->size || update->position);
    EXPECT_TRUE(update->monitor && *update->maximized && !*update->fullscreen && *update->visible);

    // The window is still marked maximized, so this shows that being minimized takes precedence.
    window.minimized = true;
    update = read_window_geometry(window, 63);
    EXPECT_FALSE(update->maximized || update->size || update->monitor);
}

// Expected calls are compared as a whole list, so order and repeats count. In the flags, 1 stands
// for size, 2 for position, 4 for maximized and 32 for fullscreen; 63 sets them all.
struct RestoreCase {
    const char* name;
    WindowState stored;
    std::uint32_t flags;
    std::vector<std::string> calls;
};

TEST(StateRestore, AppliesWhatTheEntryAndFlagsAllow)
{
    // The current position is far off the 1920x1080 monitor and the previous one is on it, so
    // using the wrong pair would show up as a centred window.
    WindowState maximized_elsewhere = sized(800, 600, 5000, 5000);
    maximized_elsewhere.previous_x = 200;
    maximized_elsewhere.previous_y = 100;
    maximized_elsewhere.maximized = true;
    // An x of 3000 lies beyond the monitor's 1920 pixels, so the window is centred. A stored
    // 1900x1000 is first applied and then limited to 90 % of the monitor: 1920 * 0.9 = 1728 and
    // 1080 * 0.9 = 972.
    const RestoreCase cases[] = {
        {"usable size and an on-screen position", sized(800, 600), 63, {"size 800x600", "position 100,50", "position 100,50", "fullscreen off"}},
        {"width under 200 is never applied", sized(199, 500), 1, {}},
        {"200 by 100 is applied", sized(200, 100), 1, {"size 200x100"}},
        {"off screen: centred", sized(800, 600, 3000, 50), 2, {"center"}},
        {"off screen and larger than 90 %: limited, then centred", sized(1900, 1000, 3000, 50), 3,
            {"size 1900x1000", "size 1728x972", "center"}},
        {"maximized uses the previous position", maximized_elsewhere, 6, {"position 200,100", "position 200,100", "maximize"}},
        {"visible and bit 16 change nothing", sized(800, 600), 24, {}},
        {"the default state changes nothing", WindowState{}, 63, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        FakeWindow window;
        auto cache = cache_with({{"main", test.stored}});
        ASSERT_TRUE(restore_window_state(cache, window, test.flags));
        EXPECT_EQ(window.calls, test.calls);
    }
}

TEST(StateRestore, AWindowSeenFirstIsRecordedAndAFailureStopsTheRestore)
{
    FakeWindow window;
    auto cache = cache_with({});
    ASSERT_TRUE(restore_window_state(cache, window, 63));
    EXPECT_TRUE(window.calls.empty());
    // With no entry to restore, the window's own size is taken into the cache: 1100 physical
    // pixels at scale 1.
    EXPECT_EQ(cache.get("main")->width, 1100);

    FakeWindow refusing;
    refusing.failing = "position";
    auto stored = cache_with({{"main", sized(800, 600)}});
    auto restored = restore_window_state(stored, refusing, 63);
    ASSERT_FALSE(restored);
    // The size was already applied when the first position call was refused. The second position
    // call and the fullscreen call of a full restore must not follow.
    EXPECT_EQ(refusing.calls, (std::vector<std::string>{"size 800x600", "position 100,50"}));
}

TEST(StateLayout, SwitchingSavesTheCurrentAndAdoptsOnlyAUsableLayout)
{
    testing::TempDir dir;
    FakeWindow window;
    window.maximized = true;
    WindowState split = sized(700, 650, 300, 40);
    auto cache = cache_with({{"main", sized(1100, 730)}, {"main:split", split}});
    // The current window is saved under main:joined before it is changed, which is why that entry
    // keeps maximized. The split layout then becomes the main entry, and the result is written to
    // the folder with three entries.
    ASSERT_TRUE(switch_window_layout(cache, window, "main:joined", "main:split", dir.path()));
    EXPECT_TRUE(cache.get("main:joined")->maximized);
    EXPECT_EQ(cache.get("main")->width, 700);
    EXPECT_EQ(window.calls.front(), "unmaximize");
    EXPECT_EQ(read_window_states(dir.path()).size(), 3u);

    // A never-stored or too small layout leaves the window alone.
    FakeWindow plain;
    // A width of 150 is under the minimum of 200, so main:joined is not adopted, but the current
    // window is still saved under main:split.
    auto small = cache_with({{"main", sized(1100, 730)}, {"main:joined", sized(150, 600)}});
    ASSERT_TRUE(switch_window_layout(small, plain, "main:split", "main:joined", dir.path()));
    EXPECT_TRUE(plain.calls.empty());
    EXPECT_EQ(small.get("main:split")->width, 1100);
    EXPECT_EQ(small.get("main")->width, 1100);
}

TEST(StateSave, RefreshesOpenWindowsButNotExcludedOnesOrLayoutKeys)
{
    testing::TempDir dir;
    auto cache = cache_with({{"main", sized(500, 500)}, {"main:split", sized(600, 600)}, {"quickpaste", sized(320, 430)}});
    // Hands out a new 1100x730 window for the two open labels. A layout key such as main:split has
    // no window, so null comes back and its entry has to stay as cached.
    FindWindow find = [](const std::string& label) -> std::unique_ptr<WindowAccess> {
        if (label == "main" || label == "quickpaste") {
            auto window = std::make_unique<FakeWindow>();
            window->name = label;
            return window;
        }
        return nullptr;
    };
    ASSERT_TRUE(save_all_window_states(cache, find, 63, dir.path()));
    EXPECT_EQ(cache.get("main")->width, 1100);
    EXPECT_EQ(cache.get("quickpaste")->width, 320);
    EXPECT_EQ(cache.get("main:split")->width, 600);

    // Flag 16 reads no size, so the cached 900 must survive the open window's 1100 and still reach
    // the file.
    cache.set_size("main", 900, 900);
    ASSERT_TRUE(save_all_window_states(cache, find, 16, dir.path()));
    EXPECT_EQ(read_window_states(dir.path()).at("main").width, 900);
}

}
}
