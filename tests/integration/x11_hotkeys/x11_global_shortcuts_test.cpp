// The X11 global-shortcut facility on a private Xvfb: a grabbed combination
// reaches its handler when xdotool presses it, whatever lock keys are on, and
// one another client holds is refused without the word "Unknown".
#include "platform/global_shortcuts.hpp"
#include "platform/keyboard_layout.hpp"
#include "integration/x11_clipboard/x11_test_env.hpp"
#include "shortcuts/shortcut_text.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
// After GoogleTest: Xlib's macros (None, Bool, Status) clash with its names.
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#undef Status

namespace corvanta::platform {
namespace {

using namespace std::chrono_literals;

// The server, GTK and the shortcut facility are shared by the whole suite, so each test has to
// give back its grabs, lock keys and keymap. When a part is missing, s_ready stays false and
// SetUp() skips the test.
class X11GlobalShortcutsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!testing::program_available("xdotool"))
            return;
        s_server = testing::XvfbServer::start();
        if (!s_server)
            return;
        // Has to come before gtk_init_check(), which opens the display named by this variable.
        setenv("DISPLAY", s_server->display().c_str(), 1);
        s_ready = gtk_init_check(nullptr, nullptr);
        if (s_ready)
            s_shortcuts = make_x11_global_shortcuts();
    }

    static void TearDownTestSuite()
    {
        // The shortcuts go first, while the server they hold grabs on is still running.
        s_shortcuts.reset();
        s_server.reset();
    }

    void SetUp() override
    {
        if (!s_ready)
            GTEST_SKIP() << "Xvfb, xdotool or GTK is not available";
    }

    // Returns once xdotool has exited, but a handler may not have run by then; the tests follow up
    // with loop_until(). A failed ASSERT leaves just this helper, not the calling test.
    static void xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> command { "xdotool" };
        command.insert(command.end(), arguments.begin(), arguments.end());
        ASSERT_EQ(testing::run_on_display(s_server->display(), command).exit_code, 0);
    }

    // Runs the main loop until `done` or two seconds pass.
    template<typename Done>
    static bool loop_until(Done done)
    {
        auto end = std::chrono::steady_clock::now() + 2s;
        // The iteration does not block, so the deadline is honoured even when no event arrives; an
        // idle round sleeps two milliseconds. The condition is asked once more on return, so a
        // last-moment success counts.
        while (!done() && std::chrono::steady_clock::now() < end)
            if (!g_main_context_iteration(nullptr, FALSE))
                g_usleep(2000);
        return done();
    }

    static inline std::unique_ptr<testing::XvfbServer> s_server;
    static inline std::shared_ptr<GlobalShortcuts> s_shortcuts;
    static inline bool s_ready = false;
};

TEST_F(X11GlobalShortcutsTest, AGrabbedShortcutFiresOnEveryPressWhateverTheLockKeys)
{
    GlobalShortcut shortcut { shortcut_modifier::ctrl | shortcut_modifier::alt, "KeyK" };
    std::vector<ShortcutKeyState> seen;
    // The handler refers to the local `seen`, so the shortcut must be unregistered before this
    // test returns.
    ASSERT_TRUE(s_shortcuts->register_shortcut(shortcut, [&](ShortcutKeyState state) { seen.push_back(state); }));
    xdotool({ "key", "ctrl+alt+k" });
    ASSERT_TRUE(loop_until([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector { ShortcutKeyState::Pressed, ShortcutKeyState::Released }));

    xdotool({ "key", "Num_Lock" }); // Num Lock on: the grab still matches
    xdotool({ "key", "ctrl+alt+k" });
    EXPECT_TRUE(loop_until([&] { return seen.size() == 4; }));
    // Turns Num Lock off again, as its state lives in the shared server.
    xdotool({ "key", "Num_Lock" });

    xdotool({ "key", "ctrl+k" }); // other modifiers: not ours
    ASSERT_TRUE(s_shortcuts->unregister_shortcut(shortcut));
    xdotool({ "key", "ctrl+alt+k" });
    // The condition is never true, so this runs the full two seconds and gives an unwanted event
    // time to arrive. Neither ctrl+k nor the press after unregistering may add to the four events
    // of the first two presses.
    loop_until([] { return false; });
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(X11GlobalShortcutsTest, PunctuationIsGrabbedByPosition)
{
    GlobalShortcut shortcut { shortcut_modifier::ctrl | shortcut_modifier::shift, "Semicolon" };
    int presses = 0;
    // Adds 1 for a press and 0 for a release, so one full keystroke leaves the count at 1.
    ASSERT_TRUE(s_shortcuts->register_shortcut(shortcut, [&](ShortcutKeyState state) { presses += state == ShortcutKeyState::Pressed; }));
    xdotool({ "key", "ctrl+shift+semicolon" });
    EXPECT_TRUE(loop_until([&] { return presses == 1; }));
    ASSERT_TRUE(s_shortcuts->unregister_shortcut(shortcut));
}

TEST_F(X11GlobalShortcutsTest, RefusalsSayWhy)
{
    // A separate connection makes this another client to the server; X refuses a grab when a
    // different client holds the same combination.
    Display* other = XOpenDisplay(s_server->display().c_str());
    ASSERT_NE(other, nullptr);
    XGrabKey(other, XKeysymToKeycode(other, XK_j), ControlMask | Mod1Mask, DefaultRootWindow(other), False, GrabModeAsync,
        GrabModeAsync);
    // Makes sure that the server has handled the grab before the facility tries for the same keys
    // over its own connection.
    XSync(other, False);

    auto held = s_shortcuts->register_shortcut({ shortcut_modifier::ctrl | shortcut_modifier::alt, "KeyJ" }, [](ShortcutKeyState) { });
    ASSERT_FALSE(held);
    EXPECT_EQ(held.error().message.find("Unknown"), std::string::npos) << held.error().message;

    // The opposite case: a key name the facility does not know is the one refusal that should say
    // "Unknown".
    auto unknown = s_shortcuts->register_shortcut({ shortcut_modifier::ctrl, "Lang5" }, [](ShortcutKeyState) { });
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.error().message.find("Unknown"), std::string::npos);
    // Closing the connection releases the grab that it held.
    XCloseDisplay(other);

    // The other client has gone: the combination can be had now.
    GlobalShortcut freed { shortcut_modifier::ctrl | shortcut_modifier::alt, "KeyJ" };
    EXPECT_TRUE(s_shortcuts->register_shortcut(freed, [](ShortcutKeyState) { }));
    EXPECT_TRUE(s_shortcuts->unregister_shortcut(freed));
}

TEST_F(X11GlobalShortcutsTest, PunctuationLabelsFollowLayoutAndGroupSwitches)
{
    if (!testing::program_available("setxkbmap"))
        GTEST_SKIP() << "setxkbmap is not available";
    auto setxkbmap = [](const std::vector<std::string>& arguments) {
        std::vector<std::string> command { "setxkbmap" };
        command.insert(command.end(), arguments.begin(), arguments.end());
        return testing::run_on_display(s_server->display(), command).exit_code;
    };
    ASSERT_EQ(setxkbmap({ "us" }), 0);
    // The same `layout` object serves the whole test, so the changed labels below show that it
    // follows the server's current keymap instead of keeping the first one.
    auto layout = read_x11_keyboard_layout(); // read once, as the program does
    ASSERT_TRUE(layout);
    auto semicolon = [&] { return hotkeys::key_display_name(hotkeys::KeyCode::Semicolon, layout); };
    EXPECT_EQ(semicolon(), ";");

    ASSERT_EQ(setxkbmap({ "de" }), 0); // a new keymap
    EXPECT_EQ(semicolon(), "Ö");

    ASSERT_EQ(setxkbmap({ "-layout", "us,de" }), 0);
    EXPECT_EQ(semicolon(), ";");
    Display* display = XOpenDisplay(s_server->display().c_str());
    ASSERT_NE(display, nullptr);
    // Groups count from 0, so with "us,de" group 1 is the German one. The keymap stays the same
    // here, which makes this a different case from running setxkbmap.
    XkbLockGroup(display, XkbUseCoreKbd, 1); // to the second group of the same keymap
    // The lookup uses another connection, so the switch must have reached the server before the
    // label is read.
    XSync(display, False);
    EXPECT_EQ(semicolon(), "Ö");
    XkbLockGroup(display, XkbUseCoreKbd, 0);
    XSync(display, False);
    EXPECT_EQ(semicolon(), ";");
    XCloseDisplay(display);
    // Puts back the plain US layout, because the keymap outlives this test and others expect US
    // punctuation.
    EXPECT_EQ(setxkbmap({ "us" }), 0);
}

TEST_F(X11GlobalShortcutsTest, TheLayoutNamesPunctuationKeys)
{
    auto layout = read_x11_keyboard_layout();
    ASSERT_TRUE(layout);
    // Calls the layout directly: it takes a key number and gives an optional code point, here the
    // one a US keymap has. The last check goes through key_display_name(), which turns that into
    // the text of the label.
    EXPECT_EQ(layout(186), std::optional<std::uint32_t>(';'));
    EXPECT_EQ(layout(220), std::optional<std::uint32_t>('\\'));
    EXPECT_EQ(hotkeys::key_display_name(hotkeys::KeyCode::Backslash, layout), "\\");
}

}
}
