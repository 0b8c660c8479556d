/*
 * Posts page messages and events through a shell over fake webviews, then compares the reply
 * envelopes and the scripts that each window received. A message is checked for origin and form
 * first; after that the program's own commands end in the recording sink, while plugin commands
 * act on the shell or its windows. Events go the other way, from `emit` to the listening pages,
 * and after an `emit` the tests run the pending work before they read what arrived.
 */
#include "shell_fixture.hpp"

namespace corvanta::app_windows {
namespace {

TEST_F(ShellTest, OwnCommandsReachTheSinkWithTheNativeLabel)
{
    open("history");
    EXPECT_EQ(call("history", "get_clipboard_history", {{"limit", 5}}), R"({"ok":true,"value":"done"})");
    ASSERT_EQ(sink.calls.size(), 1u);
    // The label is the one the native side handed over with the message; the page's own text
    // carries none.
    EXPECT_EQ(sink.calls[0], R"(history get_clipboard_history {"limit":5})");
}

TEST_F(ShellTest, RefusedMessagesNeverReachTheSink)
{
    open("main");
    // A wrong token, a page that is not the top one, and no token at all. Each message is
    // otherwise in order, so each shows one check by itself.
    const nlohmann::json refused[] = {
        {{"token", "wrong"}, {"top", true}, {"cmd", "echo"}},
        {{"token", "token"}, {"top", false}, {"cmd", "echo"}},
        {{"top", true}, {"cmd", "echo"}},
    };
    for (const auto& message : refused)
        EXPECT_EQ(send("main", message), R"({"error":"Command echo not allowed by ACL","ok":false})") << message;
    // Token and top flag are right here, but the native side says the page is not of the own
    // scheme. This refusal does not name the command, unlike those above.
    EXPECT_EQ(send("main", {{"token", "token"}, {"top", true}, {"cmd", "echo"}}, false),
        R"({"error":"Command not allowed by ACL","ok":false})");
    // Dumped, this is a quoted string: valid JSON, but not an object.
    EXPECT_EQ(send("main", "not an object"), R"({"error":"the message is not a JSON object","ok":false})");
    EXPECT_TRUE(sink.calls.empty());
}

// A page is read once and never recursively: a frame posting a very deep
// text gets a rejection, and the deepest admitted arguments pass.
TEST_F(ShellTest, DeepMessagesAreRefusedBeforeTheyAreRead)
{
    open("main");
    // nested(3) gives `[[[]]]`.
    auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    auto message = [](const std::string& args) {
        return R"({"token":"token","top":true,"cmd":"echo","args":{"a":)" + args + "}}";
    };
    // Posts raw text instead of using `send`, which would need a JSON value of that depth; dumping
    // one recurses level by level and could exhaust the test's own stack.
    auto send_text = [&](const std::string& text) {
        std::string envelope;
        platform::PageMessage page{"main", "token", true, text};
        webviews.hooks().on_message(page, [&](std::string reply) { envelope = std::move(reply); });
        EXPECT_TRUE(webviews.run_until([&] { return !envelope.empty(); }));
        return envelope;
    };
    EXPECT_EQ(send_text(message(nested(100'000))), R"({"error":"the message is nested deeper than 127 levels","ok":false})");
    // The object in `args` adds one level around the brackets: 126 of them make arguments 127
    // deep, which pass, and 127 make 128, which do not. The message's own outer object is not part
    // of this count.
    EXPECT_EQ(send_text(message(nested(126))), R"({"ok":true,"value":"done"})");
    EXPECT_EQ(send_text(message(nested(127))), R"({"error":"the message is nested deeper than 127 levels","ok":false})");
    ASSERT_EQ(sink.calls.size(), 1u);
}

TEST_F(ShellTest, EventsReachOnlyListeningPagesUntilTheyReload)
{
    open("main");
    open("history");
    open("quickpaste");
    EXPECT_EQ(call("main", "plugin:event|listen", {{"event", "window-events"}}), R"({"ok":true,"value":null})");
    call("history", "plugin:event|listen", {{"event", "window-events"}});
    call("quickpaste", "plugin:event|listen", {{"event", "other"}});

    shell->emit("window-events", "main-window-show");
    webviews.run_pending();
    call("history", "plugin:event|emit_to", {{"target", "main"}, {"event", "window-events"}, {"payload", {{"a", 1}}}});
    EXPECT_EQ(events("main"), (std::vector<std::string>{R"(window-events "main-window-show")", R"(window-events {"a":1})"}));
    // The caller listens to the same event but was not the target, so its own `emit_to` does not
    // come back to it.
    EXPECT_EQ(events("history"), (std::vector<std::string>{R"(window-events "main-window-show")"}));
    EXPECT_TRUE(events("quickpaste").empty());

    shell->emit("window-events", std::string("not utf-8 \xff"));
    webviews.run_pending();
    // The byte 0xff cannot occur in UTF-8. It arrives as U+FFFD (ef bf bd), so a payload with bad
    // bytes is still delivered instead of failing when it is written as JSON.
    EXPECT_EQ(events("history").back(), "window-events \"not utf-8 \xef\xbf\xbd\"");
    EXPECT_EQ(call("main", "plugin:window|set_always_on_top", {{"alwaysOnTop", true}}), R"({"ok":true,"value":null})");

    // Two ways to stop listening: a page that starts loading loses its listeners without asking,
    // and the other one unlistens by itself.
    webviews.hooks().on_page_load("main", platform::PageLoadStage::Started);
    call("history", "plugin:event|unlisten", {{"event", "window-events"}});
    shell->emit("window-events", "main-window-hide");
    webviews.run_pending();
    // Main had two events and the one with the replaced byte, history one and that same one; the
    // last `emit` adds to neither.
    EXPECT_EQ(events("main").size(), 3u);
    EXPECT_EQ(events("history").size(), 2u);
}

TEST_F(ShellTest, PagesOffTheScreenGetEachDataNoticeOnceWhenShown)
{
    open("main");
    open("history");
    // Never shown, hidden and minimized are the three ways used here for a page to be off the
    // screen.
    open("quickpaste", false);
    for (const auto* label : {"main", "history", "quickpaste"})
        for (const auto* event : {"data-changed", "window-events"})
            call(label, "plugin:event|listen", {{"event", event}});
    ASSERT_TRUE(webviews.hide("history"));
    ASSERT_TRUE(webviews.minimize("main"));

    // The second "a" equals a notice already waiting, so only "a" and "b" are kept. The fixture
    // names data-changed alone as an event to hold.
    for (const auto* payload : {"a", "b", "a"})
        shell->emit("data-changed", payload);
    shell->emit("window-events", "main-window-hide");
    webviews.run_pending();
    // Other events reach hidden pages at once.
    for (const auto* label : {"main", "history", "quickpaste"})
        EXPECT_EQ(events(label), (std::vector<std::string>{R"(window-events "main-window-hide")"})) << label;

    ASSERT_TRUE(webviews.show("history"));
    // Held notices come after the window event although they were emitted before it, in the order
    // of their first emission. Nothing pending is run in between: showing the window is enough to
    // deliver them.
    EXPECT_EQ(events("history"), (std::vector<std::string>{R"(window-events "main-window-hide")", R"(data-changed "a")",
        R"(data-changed "b")"}));
    ASSERT_TRUE(webviews.show("quickpaste"));
    EXPECT_EQ(events("quickpaste").size(), 3u);
    // Shown, a page gets each notice as it comes.
    shell->emit("data-changed", "c");
    webviews.run_pending();
    EXPECT_EQ(events("history").back(), R"(data-changed "c")");

    // A page that loads again fetches afresh: what it missed is dropped.
    webviews.hooks().on_page_load("main", platform::PageLoadStage::Started);
    // Loading dropped the listeners too. Without listening again, the count below could stay at
    // one even if the old notices had been kept.
    call("main", "plugin:event|listen", {{"event", "data-changed"}});
    ASSERT_TRUE(webviews.unminimize("main"));
    EXPECT_EQ(events("main").size(), 1u);
}

TEST_F(ShellTest, PluginCommandsFollowThePermissionTable)
{
    open("quickpaste");
    open("drop-path");
    // Refused for two reasons: quickpaste has grants, but not for this call, and drop-path has
    // none at all.
    EXPECT_EQ(call("quickpaste", "plugin:window|show"), R"({"error":"Command plugin:window|show not allowed by ACL","ok":false})");
    EXPECT_EQ(call("drop-path", "plugin:event|listen", {{"event", "x"}}),
        R"({"error":"Command plugin:event|listen not allowed by ACL","ok":false})");
    // The permission check has passed here; the error comes from reading the arguments and names
    // the missing key.
    EXPECT_EQ(call("quickpaste", "plugin:event|listen"),
        R"({"error":"invalid args `event` for command `listen`: command listen missing required key event","ok":false})");
    // Quickpaste may call `open_url`, but the address must also match the opener's allowed
    // patterns, and `file:` is not among them.
    EXPECT_EQ(call("quickpaste", "plugin:opener|open_url", {{"url", "file:///etc/passwd"}}),
        R"({"error":"Not allowed to open url file:///etc/passwd","ok":false})");
}

TEST_F(ShellTest, RestartAnswersThenEndsTheLoopForAFreshStart)
{
    open("main");
    EXPECT_EQ(call("main", "plugin:process|restart"), R"({"ok":true,"value":null})");
    // `call` has already waited for the answer, so the page gets its reply before the loop ends.
    EXPECT_TRUE(webviews.run_until([&] { return webviews.quit_status().has_value(); }));
    // The status is that of an ordinary end; only `restart_requested` tells the two apart.
    EXPECT_EQ(webviews.quit_status(), 0);
    EXPECT_TRUE(restart_requested());
}

TEST_F(ShellTest, WindowPluginCommandsActOnTheCallerOrTheNamedWindow)
{
    open("main");
    open("history");
    EXPECT_EQ(call("main", "plugin:window|set_position", {{"position", {{"x", 40}, {"y", 50}}}}), R"({"ok":true,"value":null})");
    EXPECT_EQ(call("main", "plugin:window|outer_position"), R"({"ok":true,"value":{"x":40,"y":50}})");
    // Both are hidden first, so that showing the caller by mistake instead of the named window
    // would be seen.
    webviews.window("main")->visible = webviews.window("history")->visible = false;
    call("main", "plugin:window|show", {{"label", "history"}});
    EXPECT_TRUE(webviews.window("history")->visible);
    EXPECT_FALSE(webviews.window("main")->visible);
    EXPECT_EQ(call("main", "plugin:window|show", {{"label", "nothing"}}), R"({"error":"Window nothing not found","ok":false})");

    // Arguments of the wrong form are refused before the window is touched.
    const std::pair<std::string, nlohmann::json> refused[] = {
        {"set_position", {{"position", {{"x", 1}}}}},
        {"set_position", {{"x", 1}, {"y", 2}}},
        {"set_size", {{"size", {{"width", "wide"}, {"height", 2}}}}},
        {"set_always_on_top", {{"alwaysOnTop", "yes"}}},
        {"set_cursor_visible", nlohmann::json::object()},
        {"show", {{"label", 7}}},
    };
    for (const auto& [name, args] : refused) {
        auto reply = nlohmann::json::parse(call("main", "plugin:window|" + name, args));
        EXPECT_FALSE(reply["ok"]) << name << " " << args.dump();
        EXPECT_TRUE(reply["error"].get<std::string>().starts_with("invalid args `")) << reply.dump();
        // The error names the command without its `plugin:window|` prefix.
        EXPECT_NE(reply["error"].get<std::string>().find("for command `" + name + "`"), std::string::npos) << reply.dump();
    }
    // Still the position set at the start: a refused call that applied its x of 1 before failing
    // would show here.
    EXPECT_EQ(call("main", "plugin:window|outer_position"), R"({"ok":true,"value":{"x":40,"y":50}})");
    EXPECT_FALSE(webviews.window("main")->options.always_on_top);
    EXPECT_TRUE(webviews.window("main")->cursor_visible);
}

TEST_F(ShellTest, DeveloperToolsToggleOnlyInBuildsThatHaveThem)
{
    open("main");
    EXPECT_EQ(call("main", "plugin:webview|internal_toggle_devtools"),
        R"({"error":"Developer tools are not available in this build","ok":false})");
    EXPECT_FALSE(webviews.window("main")->devtools_open);
    // Stands for a build with developer tools; the same call that was refused above now opens
    // them, and a second one closes them.
    webviews.devtools = true;
    EXPECT_EQ(call("main", "plugin:webview|internal_toggle_devtools"), R"({"ok":true,"value":null})");
    EXPECT_TRUE(webviews.window("main")->devtools_open);
    call("main", "plugin:webview|internal_toggle_devtools");
    EXPECT_FALSE(webviews.window("main")->devtools_open);
}

}
}
