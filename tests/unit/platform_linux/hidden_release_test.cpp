/*
 * Exercises HiddenRelease by reporting windows shown and hidden and pages loaded, then counting
 * how often its release callback runs. The timer function handed to it queues callbacks in Timers
 * instead of waiting, so a test decides with fire_all when the 30 seconds are over. A release can
 * therefore come from a fired timer or straight from page_loaded, and the counter after a step
 * tells which.
 */
#include "platform/linux/hidden_release.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace corvanta::platform {
namespace {

using namespace std::chrono_literals;

// Timers held until the test lets them fire, in the order they were armed.
struct Timers {
    std::vector<std::function<void()>> armed;
    HiddenRelease::Later later()
    {
        // The callback captures this, so the Timers object has to stay at its address and outlive
        // the timer function made from it.
        return [this](std::chrono::milliseconds delay, std::function<void()> run) {
            EXPECT_EQ(delay, 30s);
            armed.push_back(std::move(run));
        };
    }
    void fire_all()
    {
        // Moving the list out first lets a callback arm a new timer while the loop runs without
        // invalidating the iteration; clear gives the moved-from vector a known empty state.
        auto due = std::move(armed);
        armed.clear();
        for (auto& run : due)
            run();
    }
};

struct HiddenReleaseTest : testing::Test {
    Timers timers;
    int releases = 0;
    // Declared last because its initialiser calls timers.later(), which needs timers to be
    // constructed already.
    HiddenRelease release{30s, timers.later(), [this] { ++releases; }};
};

TEST_F(HiddenReleaseTest, ReleasesOnceAfterEveryWindowStayedHidden)
{
    release.shown("main");
    release.shown("history");
    release.hidden("main");
    EXPECT_TRUE(timers.armed.empty()) << "one window still shows";
    release.hidden("history");
    release.hidden("history");
    release.hidden("quickpaste");
    ASSERT_EQ(timers.armed.size(), 1u) << "more hidden windows arm no second timer";
    timers.fire_all();
    EXPECT_EQ(releases, 1);
    release.hidden("main");
    EXPECT_TRUE(timers.armed.empty()) << "nothing is armed again before something shows";
}

TEST_F(HiddenReleaseTest, AWindowShownBeforeTheTimerFiresVoidsIt)
{
    release.shown("main");
    release.hidden("main");
    release.shown("main");
    timers.fire_all();
    EXPECT_EQ(releases, 0);
    release.hidden("main");
    timers.fire_all();
    EXPECT_EQ(releases, 1) << "the next hidden stretch releases again";
}

TEST_F(HiddenReleaseTest, AProgramStartedHiddenReleasesToo)
{
    release.hidden("main");
    timers.fire_all();
    EXPECT_EQ(releases, 1);
}

TEST_F(HiddenReleaseTest, APageLoadedWhileNothingShowsReleasesAtOnce)
{
    // fire_all is not called in this test, so both counted releases come from page_loaded itself
    // and not from a timer.
    release.hidden("main");
    release.page_loaded();
    EXPECT_EQ(releases, 1);
    release.shown("main");
    release.page_loaded();
    EXPECT_EQ(releases, 1) << "a page loaded while a window shows keeps the heap";
    release.hidden("main");
    release.page_loaded();
    EXPECT_EQ(releases, 2);
}

TEST(HiddenRelease, ATimerFiringAfterItsOwnerIsGoneDoesNothing)
{
    Timers timers;
    int releases = 0;
    {
        HiddenRelease release{30s, timers.later(), [&] { ++releases; }};
        release.hidden("main");
    }
    // The callback outlives the inner scope that destroyed release, so it has to notice by itself
    // that its owner is gone.
    timers.fire_all();
    EXPECT_EQ(releases, 0);
}

}
}
