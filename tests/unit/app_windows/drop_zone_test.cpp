/*
 * Checks the command with which a page opens a file drop window, and what that window reports
 * back. Calls go through the shell as a page would make them, and the fake webviews show which
 * window was built. The tests follow a window from creation, through the checks on caller, label,
 * page and options, to dropped files and closing. SetUp makes the main page listen for both
 * events, so their delivery can be read from its event list.
 */
#include "app_windows/drop_zones.hpp"
#include "app_windows/window_states.hpp"
#include "shell_fixture.hpp"
#include "support/temp_dir.hpp"

namespace corvanta::app_windows {
namespace {

using Json = nlohmann::json;

// The options the editors send for the path drop zone.
Json path_zone(Json changes = Json::object())
{
    Json options = {{"label", "drop-path"}, {"url", "drop-path.html?de"}, {"title", "Drop Zone"}, {"width", 260}, {"height", 260},
        {"skipTaskbar", true}, {"alwaysOnTop", true}, {"dragDropEnabled", true}, {"decorations", true}, {"resizable", false},
        {"minimizable", false}, {"visible", false}, {"center", true}, {"titleBarStyle", "visible"}, {"useHttpsScheme", true}};
    // Overwrites or adds single keys. Passing nullptr stores a JSON null rather than removing the
    // key.
    options.update(changes);
    return {{"options", options}};
}

// Built with dump so that the key order matches the replies, which are compared as plain strings.
std::string refusal(const std::string& text) { return Json{{"ok", false}, {"error", text}}.dump(); }

constexpr const char* created = R"({"ok":true,"value":null})";

class DropZoneTest : public ShellTest {
protected:
    void SetUp() override
    {
        // Comes before the first window is opened, so the windows below start with the state store
        // in place, kept in the test's own directory.
        shell->load_window_states(dir.path());
        open("main");
        open("quickpaste");
        // Only main subscribes; quickpaste stays silent so a test can show that events reach
        // listeners alone.
        call("main", "plugin:event|listen", {{"event", file_drop_event}});
        call("main", "plugin:event|listen", {{"event", close_requested_event}});
    }
    std::vector<std::string> main_events()
    {
        // Events wait in a queue until it is run, so reading the list without this step could miss
        // them.
        webviews.run_pending();
        return events("main");
    }

    testing::TempDir dir;
};

TEST_F(DropZoneTest, TheEditorsWindowIsBuiltHiddenCentredAndTakingFileDrops)
{
    EXPECT_EQ(call("main", "plugin:webview|create_webview_window", path_zone()), created);
    const platform::FakeWindow* window = webviews.window("drop-path");
    ASSERT_NE(window, nullptr);
    // The page name is turned into a full app address and its query is kept.
    EXPECT_EQ(window->options.url, "app://localhost/drop-path.html?de");
    EXPECT_EQ(window->options.title, "Drop Zone");
    EXPECT_EQ(window->options.size.width, 260);
    EXPECT_EQ(window->options.size.height, 260);
    EXPECT_TRUE(window->options.skip_taskbar && window->options.always_on_top && window->options.file_drop && window->options.decorations);
    EXPECT_FALSE(window->options.resizable || window->options.minimizable || window->visible);
    // Centred in an area of 1920 by 1040, which puts the window at 830, 390.
    EXPECT_EQ(window->x, (1920 - 260) / 2);
    EXPECT_EQ(window->y, (1040 - 260) / 2);
    // The window-state ready hook keeps its geometry like any other window's.
    EXPECT_TRUE(shell->window_states()->cache().get("drop-path"));

    // Repeating the same call must be refused rather than build a second window or reuse the
    // first.
    EXPECT_EQ(call("main", "plugin:webview|create_webview_window", path_zone()),
        refusal("a window with the label drop-path already exists"));
    // The history page may open drop windows as well. Here the address is already complete, the
    // position is given instead of centring, and file drops are on although the option is left
    // out.
    open("history");
    EXPECT_EQ(call("history", "plugin:webview|create_webview_window",
                  {{"options", {{"label", "drop-image"}, {"url", "app://localhost/drop-image.html"}, {"x", 5}, {"y", 7}}}}),
        created);
    EXPECT_EQ(webviews.window("drop-image")->x, 5);
    EXPECT_TRUE(webviews.window("drop-image")->options.file_drop);
}

TEST_F(DropZoneTest, OtherLabelsPagesAndMalformedOptionsAreRefused)
{
    // Each row breaks one thing. Options that are no object and a null label are reported as
    // missing. The label decides the page, so even the other drop page is refused, and so are
    // another scheme, a parent path and a query with markup, though the query ?de is accepted.
    // Values of the wrong type are refused, not converted, and a size must lie between 1 and
    // 10000.
    const std::pair<Json, std::string> cases[] = {
        {Json::object(), "invalid args `options` for command `create_webview_window`: command create_webview_window missing required key options"},
        {{{"options", "drop-path"}}, "invalid args `options` for command `create_webview_window`: command create_webview_window missing required key options"},
        {path_zone({{"label", "main"}}), "Unknown window label main: pages may open only drop-path and drop-image"},
        {path_zone({{"label", "quickpaste"}}), "Unknown window label quickpaste: pages may open only drop-path and drop-image"},
        {path_zone({{"label", nullptr}}), "invalid args `options.label` for command `create_webview_window`: command create_webview_window missing required key label"},
        {path_zone({{"url", "https://example.com/drop-path.html"}}), "Window drop-path may only show the page drop-path.html, not https://example.com/drop-path.html"},
        {path_zone({{"url", "file:///etc/passwd"}}), "Window drop-path may only show the page drop-path.html, not file:///etc/passwd"},
        {path_zone({{"url", "index.html"}}), "Window drop-path may only show the page drop-path.html, not index.html"},
        {path_zone({{"url", "drop-image.html"}}), "Window drop-path may only show the page drop-path.html, not drop-image.html"},
        {path_zone({{"url", "../drop-path.html"}}), "Window drop-path may only show the page drop-path.html, not ../drop-path.html"},
        {path_zone({{"url", "drop-path.html?x=<script>"}}), "Window drop-path may only show the page drop-path.html, not drop-path.html?x=<script>"},
        {path_zone({{"url", 7}}), "invalid args `options.url` for command `create_webview_window`: expected a text"},
        {path_zone({{"width", "wide"}}), "invalid args `options.width` for command `create_webview_window`: expected a number"},
        {path_zone({{"height", 0}}), "invalid args `options.height` for command `create_webview_window`: expected a number from 1 to 10000"},
        {path_zone({{"width", 1e12}}), "invalid args `options.width` for command `create_webview_window`: expected a number from 1 to 10000"},
        {path_zone({{"alwaysOnTop", "yes"}}), "invalid args `options.alwaysOnTop` for command `create_webview_window`: expected a boolean"},
        {path_zone({{"center", 1}}), "invalid args `options.center` for command `create_webview_window`: expected a boolean"},
    };
    for (const auto& [args, text] : cases)
        EXPECT_EQ(call("main", "plugin:webview|create_webview_window", args), refusal(text)) << args.dump();
    // None of the refused calls may leave a window behind; just the two from SetUp remain.
    EXPECT_EQ(webviews.labels(), (std::vector<std::string>{"main", "quickpaste"}));

    // Only the main and history pages may open one.
    open("drop-image");
    for (const char* caller : {"quickpaste", "drop-image"})
        EXPECT_EQ(call(caller, "plugin:webview|create_webview_window", path_zone()),
            refusal("Command plugin:webview|create_webview_window not allowed by ACL"));
    // A refused caller must not have created the window either.
    EXPECT_FALSE(webviews.has_window("drop-path"));
}

TEST_F(DropZoneTest, DroppedFilesReachTheListeningPagesAsAbsolutePaths)
{
    ASSERT_EQ(call("main", "plugin:webview|create_webview_window", path_zone({{"label", "drop-image"}, {"url", "drop-image.html"}})), created);
    // The relative path and the name with the byte ff, which is not valid UTF-8, are filtered out;
    // the other two stay in their order.
    EXPECT_TRUE(webviews.drop_files("drop-image", {"/home/me/a b.png", "relative.png", "/home/me/\xff.png", "/tmp/c.png"}));
    // The drop is still taken, but with no path left after filtering no event is sent, which is
    // why the list below holds a single one.
    EXPECT_TRUE(webviews.drop_files("drop-image", {"relative.png"}));
    EXPECT_EQ(main_events(), (std::vector<std::string>{R"(corvanta://drag-drop {"label":"drop-image","paths":["/home/me/a b.png","/tmp/c.png"]})"}));
    EXPECT_TRUE(events("quickpaste").empty());

    // A window made without file drops leaves them to its page.
    ASSERT_EQ(call("main", "plugin:webview|create_webview_window", path_zone({{"dragDropEnabled", false}})), created);
    // False means the shell did not take the drop.
    EXPECT_FALSE(webviews.drop_files("drop-path", {"/tmp/c.png"}));
}

TEST_F(DropZoneTest, ClosingADropZoneClosesItAndTellsItsOpener)
{
    ASSERT_EQ(call("main", "plugin:webview|create_webview_window", path_zone()), created);
    const auto& window_event = webviews.hooks().on_window_event;
    // The return value says whether the shell stops the close: false lets the drop zone close,
    // while main below gets true.
    EXPECT_FALSE(window_event({"drop-path", platform::WindowEventKind::CloseRequested}));
    // The event names the window that was closed, so a listener can tell the drop zones apart.
    EXPECT_EQ(main_events(), (std::vector<std::string>{R"(corvanta://close-requested {"label":"drop-path"})"}));
    // The program's own windows are only hidden.
    EXPECT_TRUE(window_event({"main", platform::WindowEventKind::CloseRequested}));
}

}
}
