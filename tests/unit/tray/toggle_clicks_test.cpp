// Which clicks on the tray icon toggle the windows, for the click sequences
// that the two desktop back ends report.
#include "tray-icon/tray_icon.hpp"

#include <gtest/gtest.h>

namespace corvanta::tray_icon {
namespace {

using namespace std::chrono_literals;

// The defaults describe a left-button release, so a test names just what differs from that.
TrayEvent event(EventKind kind, ButtonState state = ButtonState::Up, MouseButton button = MouseButton::Left)
{
    TrayEvent out;
    out.kind = kind;
    out.state = state;
    out.button = button;
    return out;
}

const TrayEvent down = event(EventKind::Click, ButtonState::Down);
const TrayEvent up = event(EventKind::Click, ButtonState::Up);
const TrayEvent double_click = event(EventKind::DoubleClick);

// The notifier item turns each activate from the host into events.
std::vector<TrayEvent> activates(int count, std::chrono::milliseconds gap)
{
    // Time starts at zero and steps by gap. Two activates 100 ms apart fall within the 400 ms and
    // give down, up, double, up; at 500 ms they give down, up, down, up.
    ActivateClicks clicks(400ms);
    auto at = ActivateClicks::Clock::time_point {};
    std::vector<TrayEvent> events;
    for (int i = 0; i < count; ++i, at += gap)
        for (const auto& one : clicks.activate(at, up))
            events.push_back(one);
    return events;
}

// Where in the sequence the windows toggle.
std::vector<std::size_t> toggles_at(const std::vector<TrayEvent>& events, ToggleClicks::Choice choice)
{
    // One object sees the whole sequence in order, because it has to remember a double click until
    // the release that follows it.
    ToggleClicks clicks;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < events.size(); ++i)
        if (clicks.toggles(events[i], choice))
            at.push_back(i);
    return at;
}

TEST(ToggleClicksTest, ADoubleClickTogglesOnceWhateverBackEndReportsIt)
{
    // The two sequences differ in the second click: here a press comes before the double click,
    // while the notifier sends the double click in place of that press. The double click is
    // therefore at index 3 here and at index 2 there.
    const std::vector<TrayEvent> xembed_double { down, up, down, double_click, up }; // real GTK button events
    const auto notifier_double = activates(2, 100ms);                            // down, up, double, up
    const ToggleClicks::Choice left { .left_click = true, .double_click = true };
    const ToggleClicks::Choice double_only { .left_click = false, .double_click = true };
    const ToggleClicks::Choice neither {};
    struct Case {
        const char* name;
        std::vector<TrayEvent> events;
        ToggleClicks::Choice choice;
        std::vector<std::size_t> expected;
    };
    // With left clicks on, the first release toggles at index 1, and the double click and its
    // release must add nothing, or the windows would toggle straight back. With just double clicks
    // on, the double click itself toggles and the releases do not. In the row with seven events,
    // the release at index 4 belongs to the double click, and the one at index 6 is a new click.
    const std::vector<Case> cases {
        { "XEmbed double click, left click on", xembed_double, left, { 1 } },
        { "notifier double click, left click on", notifier_double, left, { 1 } },
        { "XEmbed double click, double click on", xembed_double, double_only, { 3 } },
        { "notifier double click, double click on", notifier_double, double_only, { 2 } },
        { "XEmbed double click, nothing on", xembed_double, neither, {} },
        { "single click, left click on", { down, up }, left, { 1 } },
        { "single click, double click only", { down, up }, double_only, {} },
        { "two slow activates are two clicks", activates(2, 500ms), left, { 1, 3 } },
        { "a click after a double click toggles again", { down, up, down, double_click, up, down, up }, left, { 1, 6 } },
        { "right and middle buttons never toggle",
            { event(EventKind::Click, ButtonState::Up, MouseButton::Right), event(EventKind::DoubleClick, ButtonState::Up, MouseButton::Middle) },
            left, {} },
        { "moving over the icon toggles nothing", { event(EventKind::Enter), event(EventKind::Move), event(EventKind::Leave) }, left, {} },
    };
    for (const auto& test : cases)
        EXPECT_EQ(toggles_at(test.events, test.choice), test.expected) << test.name;
}

}
}
