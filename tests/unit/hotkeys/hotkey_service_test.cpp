// The hotkey state and its tasks against the fake global-shortcut facility,
// with a host whose "main thread" runs each step at once.
#include "hotkeys/hotkey_service.hpp"
#include "support/fake_capabilities.hpp"
#include "support/log.hpp"

#include <gtest/gtest.h>

namespace corvanta::hotkeys {
namespace {

using platform::GlobalShortcut;
using Key = platform::ShortcutKeyState;

const GlobalShortcut ctrl_alt_k { modifier::ctrl | modifier::alt, "KeyK" };
const GlobalShortcut ctrl_alt_a { modifier::ctrl | modifier::alt, "KeyA" };
const GlobalShortcut ctrl_alt_b { modifier::ctrl | modifier::alt, "KeyB" };

// The two modifiers left false are not needed by these tests. Letter keys use their ASCII capital
// as the code, so 75 is K and 65 is A.
models::RecordedKeys keys(std::uint32_t key_code, bool ctrl = false, bool alt = false)
{
    return { ctrl, false, alt, false, "", key_code };
}

// The semicolon key types what `m_semicolon` holds; none: no layout known.
class SemicolonLayout final : public platform::KeyboardLayout {
public:
    // Every key but the semicolon one has no character here, so labels for other keys cannot
    // depend on this layout.
    std::optional<std::uint32_t> key_character(std::uint32_t virtual_key) const override
    {
        return virtual_key == 186 && m_semicolon ? std::optional<std::uint32_t>(*m_semicolon) : std::nullopt;
    }
    std::optional<char32_t> m_semicolon;
};

// Wires a real HotkeyService to fakes that the tests can script and inspect. A test saves hotkey
// texts first, then calls start(), since the service reads the settings and registers shortcuts
// while it is being built.
class HotkeyServiceTest : public ::testing::Test {
protected:
    // Writes the setting behind the service's back, so a running service notices only when
    // register_hotkeys_task() runs.
    void save(HotkeyAction action, const std::string& text) { m_settings.set_text(std::string(hotkey_setting_key(action)), text); }

    // The setting must exist, as the result is dereferenced unchecked.
    std::string saved(HotkeyAction action) { return *m_settings.text(std::string(hotkey_setting_key(action))); }

    HotkeyService& start()
    {
        // Steps posted to the main thread run inside the call, so their effects can be checked as
        // soon as it returns.
        m_threads.m_main_at_once = true;
        HotkeyHost host { .threads = m_threads, .settings = m_settings, .events = m_events, .windows = m_windows, .layout = m_layout };
        // A second call builds the new service before the old one is destroyed, and both use the
        // same fakes.
        m_service = std::make_unique<HotkeyService>(host, m_shortcuts);
        return *m_service;
    }

    std::vector<std::string> events() const { return m_events.events(); }

    testing::FakeSettings m_settings;
    testing::FakeThreads m_threads;
    testing::RecordingEvents m_events;
    testing::FakeWindowOperations m_windows;
    platform::FakeGlobalShortcuts m_shortcuts;
    std::unique_ptr<HotkeyService> m_service;
    SemicolonLayout m_layout;
    log::Capture m_log;
};

TEST_F(HotkeyServiceTest, SavedTextsDecideRegistrationsAndProblems)
{
    struct Case {
        std::string toggle, quick;
        std::set<GlobalShortcut> registered;
        ProblemList problems;
        // The expected JSON listing; empty means the case does not check it.
        std::string listed;
    };
    // When both actions want one shortcut, the first keeps it and the second gets the problem.
    // Blank text means no hotkey and is no problem, while unreadable text is still shown as the
    // label so the user can see what was saved.
    const Case cases[] = {
        { "Ctrl+Alt+K", "Ctrl+Alt+K", { ctrl_alt_k }, { { HotkeyAction::QuickPaste, HotkeyProblem::UsedByOtherHotkey } },
            R"([{"action":"toggleWindows","label":"Ctrl+Alt+K","problem":null},{"action":"quickPaste","label":"Ctrl+Alt+K","problem":"usedByOtherHotkey"}])" },
        { "  ", "Ctrl+Nothing", {}, { { HotkeyAction::QuickPaste, HotkeyProblem::Unreadable } },
            R"([{"action":"toggleWindows","label":null,"problem":null},{"action":"quickPaste","label":"Ctrl+Nothing","problem":"unreadable"}])" },
        { "Ctrl+Alt+A", "Ctrl+Alt+F9", { ctrl_alt_a }, { { HotkeyAction::QuickPaste, HotkeyProblem::Unavailable } }, "" },
        { "Ctrl+Alt+F8", "", {}, { { HotkeyAction::ToggleWindows, HotkeyProblem::UnsupportedKey } }, "" },
    };
    // The wording of the refusal decides the problem: "Unknown key" becomes UnsupportedKey, and
    // other reasons become Unavailable.
    m_shortcuts.m_refusals[{ modifier::ctrl | modifier::alt, "F9" }] = "held by another application";
    m_shortcuts.m_refusals[{ modifier::ctrl | modifier::alt, "F8" }] = "Unknown key F8";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toggle + " / " + c.quick);
        // Each case needs a facility with nothing registered, but replacing the fake would also
        // wipe its refusals, so they are carried over.
        auto refusals = m_shortcuts.m_refusals;
        m_shortcuts = {};
        m_shortcuts.m_refusals = refusals;
        save(HotkeyAction::ToggleWindows, c.toggle);
        save(HotkeyAction::QuickPaste, c.quick);
        auto& service = start();
        EXPECT_EQ(m_shortcuts.registered(), c.registered);
        EXPECT_EQ(service.snapshot().problems, c.problems);
        if (!c.listed.empty())
            EXPECT_EQ(*service.get_hotkeys(), c.listed);
    }
    // The log capture spans all cases, so messages from the second and third can be checked here.
    EXPECT_TRUE(m_log.contains("Cannot read the saved hotkey Ctrl+Nothing for QuickPaste"));
    EXPECT_TRUE(m_log.contains("Failed to register the hotkey Ctrl+Alt+F9: held by another application"));
}

TEST_F(HotkeyServiceTest, PunctuationLabelsFollowTheLayoutAtEachListing)
{
    m_layout.m_semicolon = U';'; // what the key types in the active layout
    save(HotkeyAction::ToggleWindows, "Ctrl+Alt+;");
    save(HotkeyAction::QuickPaste, "");
    auto& service = start();
    EXPECT_NE(service.get_hotkeys()->find(R"("label":"Ctrl+Alt+;")"), std::string::npos);
    // The same service and the same saved text now give another label, so labels must be worked
    // out at each listing and not kept from the start. The layout's ö appears as a capital.
    m_layout.m_semicolon = U'ö'; // the user switches to a German layout
    EXPECT_NE(service.get_hotkeys()->find(R"("label":"Ctrl+Alt+Ö")"), std::string::npos) << *service.get_hotkeys();
}

TEST_F(HotkeyServiceTest, ApplyExchangesShortcutsAndRetriesOnlyWhatFailed)
{
    save(HotkeyAction::ToggleWindows, "Ctrl+Alt+A");
    save(HotkeyAction::QuickPaste, "Ctrl+Alt+B");
    m_shortcuts.m_refusals[ctrl_alt_b] = "held";
    auto& service = start();
    EXPECT_EQ(service.snapshot().problems.size(), 1u);

    m_shortcuts.m_refusals.clear(); // the other program let go
    int calls = m_shortcuts.m_register_calls;
    service.register_hotkeys_task();
    // Exactly one call more: Ctrl+Alt+A is already held and must not be registered again.
    EXPECT_EQ(m_shortcuts.m_register_calls, calls + 1);
    EXPECT_TRUE(service.snapshot().problems.empty());
    // Only the apply sends an event; start() sent none.
    ASSERT_EQ(events().size(), 1u);
    EXPECT_TRUE(events()[0].starts_with("hotkeys-changed ["));

    // Each shortcut is still held by the other action when the apply begins, so both have to
    // change hands without either action seeing the other's as taken.
    save(HotkeyAction::ToggleWindows, "Ctrl+Alt+B");
    save(HotkeyAction::QuickPaste, "Ctrl+Alt+A");
    service.register_hotkeys_task();
    auto state = service.snapshot();
    EXPECT_TRUE(state.problems.empty());
    EXPECT_EQ(to_global_shortcut(state.registered.at(HotkeyAction::ToggleWindows)), ctrl_alt_b);
    EXPECT_EQ(to_global_shortcut(state.registered.at(HotkeyAction::QuickPaste)), ctrl_alt_a);
}

TEST_F(HotkeyServiceTest, RecordingSuspendsRegistrationsUntilItsWindowStops)
{
    save(HotkeyAction::ToggleWindows, "Ctrl+Alt+A");
    save(HotkeyAction::QuickPaste, "Ctrl+Alt+B");
    auto& service = start();
    ASSERT_TRUE(service.start_recording_hotkey("settings"));
    // All shortcuts are released while recording, so pressing one of them does not trigger its
    // action.
    EXPECT_TRUE(m_shortcuts.registered().empty());
    EXPECT_TRUE(events().empty());

    service.register_hotkeys_task(); // an apply while recording changes nothing
    EXPECT_TRUE(m_shortcuts.registered().empty());
    // A stop from a window that is not recording succeeds but changes nothing.
    EXPECT_TRUE(service.stop_recording_hotkeys("main"));
    EXPECT_TRUE(service.snapshot().recording);

    ASSERT_TRUE(service.start_recording_hotkey("main")); // the later window takes over
    // The settings window no longer owns the recording, so its late stop must not end the one in
    // the main window.
    service.spawn_stop_recording("settings");
    EXPECT_TRUE(service.snapshot().recording);
    service.spawn_stop_recording("main");
    auto state = service.snapshot();
    EXPECT_FALSE(state.recording);
    EXPECT_FALSE(state.recording_window);
    // Ending the recording brings back both shortcuts from the saved texts.
    EXPECT_EQ(m_shortcuts.registered(), (std::set { ctrl_alt_a, ctrl_alt_b }));
}

TEST_F(HotkeyServiceTest, SetHotkeyRejectsUnsuitableKeysWithoutChangingAnything)
{
    save(HotkeyAction::ToggleWindows, "Ctrl+Alt+A");
    auto& service = start();
    // One case for each check that fails before anything is saved: K without a modifier, Ctrl+C, a
    // key that cannot be used, and a shortcut the other action holds.
    const std::pair<models::RecordedKeys, std::string> cases[] = {
        { keys(75), "needsModifier" },
        { keys(67, true), "reserved" },
        { keys(20, true), "unsupportedKey" },
        { keys(65, true, true), "usedByOtherHotkey" }, // quickPaste wants toggleWindows' shortcut
    };
    for (const auto& [recorded, problem] : cases) {
        auto answer = service.set_hotkey(HotkeyAction::QuickPaste, recorded);
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().message, problem);
    }
    // The setting was never written, so not even an empty text may appear.
    EXPECT_FALSE(m_settings.find("hotKeysShowHideQuickPasteWindow"));
    EXPECT_EQ(m_shortcuts.registered(), std::set { ctrl_alt_a });
}

TEST_F(HotkeyServiceTest, SetAndClearSaveTheTextEndTheRecordingAndTellTheWindows)
{
    save(HotkeyAction::ToggleWindows, "Ctrl+Alt+A");
    auto& service = start();
    ASSERT_TRUE(service.start_recording_hotkey("main"));
    ASSERT_TRUE(service.set_hotkey(HotkeyAction::QuickPaste, keys(75, true, true)));
    EXPECT_EQ(saved(HotkeyAction::QuickPaste), "Ctrl+Alt+K");
    // A successful set ends the recording without a separate stop, and the suspended shortcut of
    // the other action returns together with the new one.
    EXPECT_FALSE(service.snapshot().recording);
    EXPECT_EQ(m_shortcuts.registered(), (std::set { ctrl_alt_a, ctrl_alt_k }));
    // Starting the recording sends nothing, so the single event comes from the set. It carries the
    // same listing that get_hotkeys() returns.
    ASSERT_EQ(events().size(), 1u);
    EXPECT_NE(events()[0].find(R"({"action":"quickPaste","label":"Ctrl+Alt+K","problem":null})"), std::string::npos);

    ASSERT_TRUE(service.clear_hotkey(HotkeyAction::ToggleWindows));
    // Clearing stores an empty text and keeps the setting, so the action counts as having no
    // hotkey.
    EXPECT_EQ(saved(HotkeyAction::ToggleWindows), "");
    EXPECT_EQ(m_shortcuts.registered(), std::set { ctrl_alt_k });
}

TEST_F(HotkeyServiceTest, ProblemsDuringARecordingLetItGoOn)
{
    save(HotkeyAction::ToggleWindows, "Ctrl+Alt+A");
    m_shortcuts.m_refusals[ctrl_alt_b] = "held";
    auto& service = start();
    ASSERT_TRUE(service.start_recording_hotkey("main"));
    // Ctrl+Alt+A is suspended by the recording but still belongs to toggleWindows, so it counts as
    // used.
    EXPECT_EQ(service.set_hotkey(HotkeyAction::QuickPaste, keys(65, true, true)).error().message, "usedByOtherHotkey");
    // Only the facility can tell that Ctrl+Alt+B is held elsewhere, so this problem shows up when
    // registering is tried. The attempt must leave nothing registered, as the recording goes on.
    EXPECT_EQ(service.set_hotkey(HotkeyAction::QuickPaste, keys(66, true, true)).error().message, "unavailable");
    auto state = service.snapshot();
    EXPECT_TRUE(state.recording);
    EXPECT_EQ(state.recording_window, "main");
    EXPECT_TRUE(m_shortcuts.registered().empty());
}

TEST_F(HotkeyServiceTest, AFailedWriteKeepsTheOldShortcutAndStillTellsTheWindows)
{
    save(HotkeyAction::ToggleWindows, "Ctrl+Alt+A");
    auto& service = start();
    // Set after start(), so only the change that follows meets the failing write.
    m_settings.fail_writes("database is locked");
    EXPECT_EQ(service.set_hotkey(HotkeyAction::ToggleWindows, keys(75, true, true)).error().message, "notSaved");
    EXPECT_EQ(saved(HotkeyAction::ToggleWindows), "Ctrl+Alt+A");
    // The new shortcut must not stay registered when its text was not saved, or the running state
    // would differ from the settings.
    EXPECT_EQ(m_shortcuts.registered(), std::set { ctrl_alt_a });
    EXPECT_EQ(events().size(), 1u);
    EXPECT_TRUE(m_log.contains("Failed to change the hotkey: database is locked"));
}

TEST_F(HotkeyServiceTest, AMainThreadThatDoesNotAnswerGivesChannelClosed)
{
    auto& service = start();
    // Posted steps are accepted but never run, so a caller waiting for an answer gets "channel
    // closed". Listing and recording pass that message on, while set and clear answer "notSaved"
    // and leave the reason in the log.
    m_threads.m_drop_steps = true;
    EXPECT_EQ(service.get_hotkeys().error().message, "channel closed");
    EXPECT_EQ(service.clear_hotkey(HotkeyAction::QuickPaste).error().message, "notSaved");
    EXPECT_EQ(service.start_recording_hotkey("main").error().message, "channel closed");
    m_threads.m_drop_steps = false;
    // Here posting itself fails, a different path that must end in the same "notSaved" answer.
    m_threads.m_post_failure = "the event loop has ended";
    EXPECT_EQ(service.set_hotkey(HotkeyAction::QuickPaste, keys(75, true, true)).error().message, "notSaved");
    EXPECT_TRUE(m_log.contains("Failed to change the hotkey: channel closed"));
    EXPECT_TRUE(m_log.contains("Failed to change the hotkey: the event loop has ended"));
    EXPECT_TRUE(events().empty());
}

TEST_F(HotkeyServiceTest, PressesRunTheirActionAndReleasesDoNothing)
{
    save(HotkeyAction::ToggleWindows, "Ctrl+Alt+A");
    save(HotkeyAction::QuickPaste, "Ctrl+Alt+B");
    start();
    m_shortcuts.press(ctrl_alt_a);
    // The facility reports the release as well, and acting on it would toggle the windows twice
    // for one key press.
    m_shortcuts.press(ctrl_alt_a, Key::Released);
    m_shortcuts.press(ctrl_alt_b);
    EXPECT_EQ(m_windows.calls(), (std::vector<std::string> { "toggle to front", "quick paste" }));
    // A press has no caller to return an error to, so a failing action shows only in the log.
    m_windows.m_failure = "The window cannot be built";
    m_shortcuts.press(ctrl_alt_b);
    EXPECT_TRUE(m_log.contains("Failed to run the hotkey QuickPaste: The window cannot be built"));
}

}
}
