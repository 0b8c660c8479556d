/*
 * Checks the exact key events behind pasting and the key presses that can follow it. Each test
 * drives a fake keyboard, whose clock moves with its waits rather than with real time. The first
 * two compare the whole event record through trace, while the last looks at the number of events,
 * the time of the first one and the waits.
 */
#include "services/actions/key_sequences.hpp"

#include <gtest/gtest.h>

using namespace corvanta;
using platform::Key;
using platform::KeyMotion;

namespace {

// Writes each event as key name, + for down or - for up, and the time in milliseconds, so one
// string comparison covers order, pairing and timing.
std::string trace(const platform::FakeKeyboard& keyboard)
{
    std::string out;
    for (const auto& event : keyboard.events()) {
        if (!out.empty())
            out += ' ';
        out += std::string(platform::key_name(event.key)) + (event.motion == KeyMotion::Down ? "+" : "-") + "@"
            + std::to_string(event.at.count());
    }
    return out;
}

}

TEST(KeySequences, PasteShortcutReleasesVBeforeControl)
{
    platform::FakeKeyboard keyboard;
    actions::press_paste_shortcut(keyboard);
    // If Control went up first, v would for a moment be held as a plain key.
    EXPECT_EQ(trace(keyboard), "Control_L+@0 v+@0 v-@0 Control_L-@0");
}

TEST(KeySequences, EveryKeyPressValue)
{
    using models::ClipFormKeyPress;
    const std::pair<ClipFormKeyPress, std::string> cases[] = {
        { ClipFormKeyPress::Enter, "Return+@0 Return-@0" },
        { ClipFormKeyPress::Tab, "Tab+@0 Tab-@0" },
        { ClipFormKeyPress::TabTab, "Tab+@0 Tab-@0 Tab+@0 Tab-@0" },
        { ClipFormKeyPress::TabTabTab, "Tab+@0 Tab-@0 Tab+@0 Tab-@0 Tab+@0 Tab-@0" },
        { ClipFormKeyPress::EnterEnter, "Return+@0 Return-@0 Return+@0 Return-@0" },
        { ClipFormKeyPress::TabEnter, "Tab+@0 Tab-@0 Return+@0 Return-@0" },
        { ClipFormKeyPress::TabTabEnter, "Tab+@0 Tab-@0 Tab+@0 Tab-@0 Return+@0 Return-@0" },
    };
    for (const auto& [value, expected] : cases) {
        platform::FakeKeyboard keyboard;
        actions::press_keys(keyboard, value);
        EXPECT_EQ(trace(keyboard), expected);
        // Repeated taps follow each other without a pause; waiting is left to the caller.
        EXPECT_TRUE(keyboard.sleeps().empty());
    }
}

TEST(KeySequences, PasteAfterDelayWaitsOnlyForPositiveDelays)
{
    // The delay is in seconds and the expected time in milliseconds.
    for (auto [delay, expected_ms] : { std::pair { 0, 0 }, { -5, 0 }, { 2, 2000 } }) {
        platform::FakeKeyboard keyboard;
        actions::paste_after_delay({ keyboard, keyboard }, delay);
        auto events = keyboard.events();
        // Control and v, each down and up. The assertion also guards the call to front below
        // against an empty list.
        ASSERT_EQ(events.size(), 4u);
        EXPECT_EQ(events.front().at.count(), expected_ms) << delay;
        // A zero or negative delay makes no wait call at all, not one of length zero.
        EXPECT_EQ(keyboard.sleeps().size(), delay > 0 ? 1u : 0u);
    }
}
