// One activate per click from a notifier host becomes presses, releases and
// double clicks.
#include "tray-icon/tray_icon.hpp"

#include <gtest/gtest.h>

namespace corvanta::tray_icon {
namespace {

using namespace std::chrono_literals;

// A double click is named whatever its button state; other events are told apart by state alone.
// Every name ends in a space, and so do the expected strings.
std::string kinds(const std::vector<TrayEvent>& events)
{
    std::string out;
    for (const auto& event : events)
        out += event.kind == EventKind::DoubleClick ? "double " : event.state == ButtonState::Down ? "down " : "up ";
    return out;
}

TEST(ActivateClicksTest, QuickSecondActivatesAreDoubleClicks)
{
    struct Case {
        std::vector<std::chrono::milliseconds> gaps; // before each activate after the first
        std::string expected;
    };
    // The interval is inclusive: a gap of 400 ms still makes a double click, 401 ms does not. A
    // double click uses up both activates, so four quick ones make two pairs.
    const std::vector<Case> cases {
        { {}, "down up " },
        { { 100ms }, "down up double up " },
        { { 400ms }, "down up double up " },
        { { 401ms }, "down up down up " },
        { { 100ms, 100ms }, "down up double up down up " }, // a third one starts anew
        { { 100ms, 100ms, 100ms }, "down up double up down up double up " },
    };
    for (const auto& test : cases) {
        ActivateClicks clicks(400ms);
        TrayEvent where;
        where.id = "app-tray";
        where.x = 12;
        // The times are made up, starting at zero and moved on by each gap, so the test neither
        // waits nor depends on the machine's speed.
        auto at = ActivateClicks::Clock::time_point {};
        auto events = clicks.activate(at, where);
        for (auto gap : test.gaps) {
            at += gap;
            auto more = clicks.activate(at, where);
            events.insert(events.end(), more.begin(), more.end());
        }
        EXPECT_EQ(kinds(events), test.expected);
        // The id and position of the event passed in have to reach each event made from it.
        for (const auto& event : events) {
            EXPECT_EQ(event.id, "app-tray");
            EXPECT_EQ(event.x, 12);
            EXPECT_EQ(event.button, MouseButton::Left);
        }
    }
}

}
}
