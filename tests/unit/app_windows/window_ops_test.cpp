/*
 * Drives the window operations, the window commands and the deep-link helpers, and checks the
 * window records and events that come out. Each WindowOpsTest starts with a built but hidden main
 * window whose page listens to two event names; a test then calls an operation and compares the
 * events as text. Some effects are posted to the loop or come from a worker, so such checks first
 * run the pending work or wait on a condition. The DeepLinks tests need no shell and work on
 * strings and temporary files.
 */
#include "app_windows/deep_links.hpp"
#include "app_windows/window_commands.hpp"
#include "app_windows/window_ops.hpp"
#include "shell_fixture.hpp"
#include "support/temp_dir.hpp"

namespace corvanta::app_windows {
namespace {

class WindowOpsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(create_main_window(*shell));
        call("main", "plugin:event|listen", {{"event", "window-events"}});
        call("main", "plugin:event|listen", {{"event", "scheme-request-received"}});
    }
    // Delivers posted events before reading them. The list keeps growing through a test: later
    // calls return earlier events too, so tests index into it or wait for a total.
    std::vector<std::string> main_events()
    {
        webviews.run_pending();
        return events("main");
    }
};

TEST_F(WindowOpsTest, MainWindowIsBuiltHiddenWithoutDecorations)
{
    const auto& main = *webviews.window("main");
    EXPECT_FALSE(main.visible);
    EXPECT_FALSE(main.options.decorations);
    EXPECT_EQ(main.options.url, "app://localhost/index.html");
    EXPECT_EQ(main.options.title, "Corvanta");
    EXPECT_EQ(main.options.size.width, 1100);
    EXPECT_EQ(main.options.min_size->height, 620);
}

TEST_F(WindowOpsTest, ShowingAndHidingMainTellsThePage)
{
    webviews.window("main")->minimized = true;
    ASSERT_TRUE(show_main_window(*shell));
    EXPECT_TRUE(webviews.window("main")->visible);
    EXPECT_FALSE(webviews.window("main")->minimized);
    EXPECT_TRUE(webviews.window("main")->focused);
    ASSERT_TRUE(hide_app_window(*shell, "main"));
    // A label without a window is not an error, and it adds no hide event to the list below.
    ASSERT_TRUE(hide_app_window(*shell, "nothing"));
    EXPECT_EQ(main_events(), (std::vector<std::string>{R"(window-events "main-window-show")", R"(window-events "main-window-hide")"}));
}

TEST_F(WindowOpsTest, FailuresStopTheSequenceAndSendNoEvent)
{
    // fail_next arms one failure of one operation on one window. Since neither call sends an
    // event, the events must come after the window steps have succeeded.
    webviews.fail_next("unminimize", "main");
    EXPECT_FALSE(show_main_window(*shell));
    webviews.fail_next("hide", "main");
    EXPECT_FALSE(hide_app_window(*shell, "main"));
    EXPECT_TRUE(main_events().empty());
    ASSERT_TRUE(webviews.destroy("main"));
    EXPECT_EQ(show_main_window(*shell).error().message, "Main window not found");
}

TEST_F(WindowOpsTest, HistoryWindowIsBuiltOnFirstNeedAndAgainAfterAFailure)
{
    // The refused creation must leave nothing registered under the label, because the next open
    // has to build the window anew.
    webviews.fail_next("create", "history");
    EXPECT_FALSE(open_history_window(*shell));
    EXPECT_FALSE(webviews.has_window("history"));
    ASSERT_TRUE(open_history_window(*shell));
    const auto& history = *webviews.window("history");
    EXPECT_TRUE(history.visible);
    EXPECT_EQ(history.options.url, "app://localhost/history-index");
    EXPECT_EQ(history.options.title, "Corvanta History");
    EXPECT_EQ(history.options.max_size->width, 700);
    ASSERT_TRUE(hide_app_window(*shell, "history"));
    ASSERT_TRUE(open_history_window(*shell));
    EXPECT_TRUE(webviews.window("history")->visible);
    EXPECT_TRUE(main_events().empty());
}

TEST_F(WindowOpsTest, CloseRequestsHideExceptForQuickPaste)
{
    open("quickpaste");
    ASSERT_TRUE(show_main_window(*shell));
    EXPECT_TRUE(webviews.hooks().on_window_event({"main", platform::WindowEventKind::CloseRequested}));
    EXPECT_FALSE(webviews.window("main")->visible);
    EXPECT_FALSE(webviews.hooks().on_window_event({"quickpaste", platform::WindowEventKind::CloseRequested}));
    EXPECT_EQ(main_events().back(), R"(window-events "main-window-hide")");
}

TEST_F(WindowOpsTest, WindowCommandsRunFromWorkers)
{
    // Starts as a failure so that a worker that never stores its result cannot pass. The plain
    // Status is written before the atomic flag and read after the flag is seen true, which orders
    // the two threads' accesses.
    Status shown = fail("not run");
    std::atomic<bool> done = false;
    // Outside split view "history" shows the main window.
    shell->spawn([&] { shown = show_window(*shell, "history", std::nullopt); done = true; });
    ASSERT_TRUE(webviews.run_until([&] { return done.load(); }));
    ASSERT_TRUE(shown);
    EXPECT_FALSE(webviews.has_window("history"));
    EXPECT_TRUE(webviews.window("main")->visible);
    done = false;
    shell->spawn([&] { shown = hide_window(*shell, "main"); done = true; });
    ASSERT_TRUE(webviews.run_until([&] { return done.load(); }));
    EXPECT_FALSE(webviews.window("main")->visible);
}

TEST_F(WindowOpsTest, AppReadyAnswersSettingsAndOpensMainOnce)
{
    AppReadyHooks hooks;
    int started = 0;
    hooks.mark_started = [&] { ++started; };
    EXPECT_EQ(app_ready(*shell, "main", hooks).error().message, "APP_CONSTANTS not initialized");
    hooks.constants = [] { return nlohmann::json{{"app_data_dir", "/d"}}; };
    hooks.settings = [] { return nlohmann::json{{"isSplitView", {{"name", "isSplitView"}}}}; };
    auto reply = app_ready(*shell, "history", hooks);
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, R"({"constants":{"app_data_dir":"/d"},"permissionstrusted":true,"settings":{"isSplitView":{"name":"isSplitView"}}})");
    // The failed first call counts too: mark_started runs before the missing constants end the
    // call.
    EXPECT_EQ(started, 2);
    ASSERT_TRUE(webviews.run_until([&] { return webviews.window("main")->visible; }));
    // The first-ready mark can be taken once, and app_ready has already taken it.
    EXPECT_FALSE(shell->take_first_app_ready());
}

TEST_F(WindowOpsTest, LaterStartsAndLinks)
{
    // The scheme is matched with its case, so the upper-case argument is no link; the start still
    // shows main.
    on_second_instance(*shell, {"corvanta", "CORVANTA://upper"}, "/");
    // The event is posted after the window is shown: wait for both.
    ASSERT_TRUE(webviews.run_until([&] { return webviews.window("main")->visible && !main_events().empty(); }));
    EXPECT_EQ(main_events(), (std::vector<std::string>{R"(window-events "main-window-show")"}));

    on_second_instance(*shell, {"corvanta", "corvanta://", "corvanta:/", "other"}, "/");
    // One event from before, one for the link and one more make three: "corvanta:/" lacks a slash
    // and "other" has no scheme, so neither is sent.
    ASSERT_TRUE(webviews.run_until([&] { return main_events().size() == 3; }));
    EXPECT_EQ(main_events()[1], R"(scheme-request-received "corvanta://")");
}

TEST(DeepLinks, RecognisesLinksAndQuotesTheDesktopEntry)
{
    EXPECT_TRUE(is_app_link("corvanta://"));
    EXPECT_TRUE(is_app_link("corvanta://x/y"));
    EXPECT_FALSE(is_app_link("corvanta:/"));
    EXPECT_FALSE(is_app_link("Corvanta://x"));
    std::string entry = desktop_entry("/opt/my app/\"corvanta\"%");
    // Each quote in the path gains two backslashes, one for the quoted argument and one that
    // escapes it in the entry's string value; the percent sign is doubled so it is not read as a
    // field code like %u.
    EXPECT_NE(entry.find("Exec=\"/opt/my app/\\\\\"corvanta\\\\\"%%\" %u\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=x-scheme-handler/corvanta;\n"), std::string::npos);
}

// From a build folder the program writes its own user-level entry; run as a
// package installed it, it names the packaged entry and removes a copy of its
// own that would hide that one, but keeps an entry the user wrote.
TEST(DeepLinks, SchemeEntryIsThePackagedOneWhenInstalled)
{
    testing::TempDir dir;
    auto user = dir / "user", system = dir / "system";
    auto installed = dir / "bin/corvanta", built = dir / "build/corvanta";
    testing::write_file(installed, "");
    testing::write_file(built, "");
    auto own = user / "corvanta.desktop", packaged = system / "corvanta.desktop";

    EXPECT_EQ(scheme_entry(built, user, { dir / "none", system }).value(), own);
    EXPECT_EQ(testing::read_file(own), desktop_entry(built));

    testing::write_file(packaged, "[Desktop Entry]\nType=Application\nName=Corvanta\nExec=" + installed.string() + " %u\n");
    EXPECT_EQ(scheme_entry(installed, user, { dir / "none", system }).value(), packaged);
    EXPECT_FALSE(std::filesystem::exists(own));
    // Another build beside the package still declares itself.
    EXPECT_EQ(scheme_entry(built, user, { system }).value(), own);

    // Exec still names the built program, so it is the differing content, such as the name, that
    // marks the entry as the user's.
    testing::write_file(own, "[Desktop Entry]\nType=Application\nName=Mine\nExec=" + built.string() + " %u\n");
    EXPECT_EQ(scheme_entry(installed, user, { system }).value(), packaged);
    EXPECT_TRUE(std::filesystem::exists(own));
}

}
}
