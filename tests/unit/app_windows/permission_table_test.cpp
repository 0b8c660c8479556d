// The grants of the shell plugins' calls come from the command rows; they
// must stay what the windows have always been allowed.
#include "app_windows/plugin_commands.hpp"
#include "context/bridge_rules.hpp"
#include "support/fake_services.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace corvanta::app_windows {
namespace {

using Names = std::set<std::string>;

// Granted to "main" and "history".
const Names main_and_history = {
    "plugin:clipboard-manager|read_text", "plugin:dialog|message", "plugin:dialog|open",
    "plugin:path|join", "plugin:resources|close", "plugin:updater|check",
    "plugin:webview|create_webview_window", "plugin:window|center",
    "plugin:window|internal_toggle_maximize", "plugin:window|is_maximized",
    "plugin:window|is_minimized", "plugin:window|is_visible", "plugin:window|maximize",
    "plugin:window|minimize", "plugin:window|outer_position", "plugin:window|scale_factor",
    "plugin:window|set_always_on_top", "plugin:window|set_cursor_visible",
    "plugin:window|set_focus", "plugin:window|set_position", "plugin:window|set_size",
    "plugin:window|show", "plugin:window|start_dragging", "plugin:window|unmaximize",
};

// Granted to "main" and "history", and once more to "quickpaste".
const Names shared_with_quickpaste = {
    "plugin:event|emit", "plugin:event|emit_to", "plugin:event|listen", "plugin:event|unlisten",
    "plugin:opener|open_url", "plugin:process|restart",
    "plugin:webview|internal_toggle_devtools", "plugin:window|destroy",
};

// Union of the given sets and `more`, which is taken by value and serves as the result. A name
// found in several parts is kept once.
Names joined(std::initializer_list<const Names*> parts, Names more = {})
{
    for (const auto* part : parts)
        more.insert(part->begin(), part->end());
    return more;
}

// Builds the permission table from the real command rows: families feed the dispatcher, and its
// entries feed the table. Members are initialized in the order they are declared, so that order
// must stay.
class PermissionTable : public ::testing::Test {
protected:
    testing::FakeServices fakes;
    // No shell is needed, because these tests read the rows and never dispatch a command.
    const commands::CommandFamily families[1] { shell_plugin_commands([]() -> Shell* { return nullptr; }) };
    commands::Dispatcher dispatcher { fakes.services, families };
    const context::CommandPermissionTable table = commands::permission_table(dispatcher.entries());

    // Every plugin call of the rows that the window's pages may make.
    Names allowed_for(const std::string& label) const
    {
        Names allowed;
        // Asks the same check for each row instead of reading the grants, so the result is what a
        // window can really call, however the grants are split up.
        for (const auto& entry : dispatcher.entries())
            if (entry.name.starts_with("plugin:") && context::check_command(table, entry.name, label, true))
                allowed.insert(std::string(entry.name));
        return allowed;
    }
};

TEST_F(PermissionTable, EachWindowMayMakeTheCallsItAlwaysCould)
{
    // "mainx" begins with "main" and must get nothing: labels are compared whole, not by prefix. A
    // new grant in the rows fails here until it is added to these sets as well.
    const std::map<std::string, Names> expected = {
        { "main", joined({ &main_and_history, &shared_with_quickpaste }, { "plugin:updater|download_and_install" }) },
        { "history", joined({ &main_and_history, &shared_with_quickpaste }) },
        { "quickpaste", shared_with_quickpaste },
        { "drop-path", {} },
        { "drop-image", {} },
        { "mainx", {} },
    };
    for (const auto& [label, calls] : expected)
        EXPECT_EQ(allowed_for(label), calls) << label;

    // One grant for "history" and "main", a second one for "quickpaste"; the
    // shell's window-state calls are granted to no page.
    EXPECT_EQ(table.allowed.size(), 33u);
    // The 33 names are 24 for main and history, 8 shared with quickpaste, and the updater's
    // install call for main alone.
    for (const auto& [name, grants] : table.allowed) {
        // Has to be fatal, since `grants[0]` is read next.
        ASSERT_FALSE(grants.empty()) << name;
        using Labels = std::vector<std::string>;
        // Vectors compare in order, so the labels must stand as "history", "main".
        const Labels first = name == "plugin:updater|download_and_install" ? Labels { "main" } : Labels { "history", "main" };
        EXPECT_EQ(grants[0].windows, first) << name;
        EXPECT_EQ(grants.size(), shared_with_quickpaste.contains(name) ? 2u : 1u) << name;
        if (grants.size() == 2)
            EXPECT_EQ(grants[1].windows, Labels { "quickpaste" }) << name;
    }
    EXPECT_FALSE(table.allowed.contains("plugin:window-state|save_window_state"));
    EXPECT_FALSE(table.allowed.contains("plugin:window-state|restore_state"));
    // The grant for `open_url` is not enough by itself; the address must match one of these
    // patterns.
    EXPECT_EQ(table.scopes.at("opener").allowed_urls, (std::vector<std::string> { "mailto:*", "tel:*", "http://*", "https://*" }));
}

TEST_F(PermissionTable, PluginCommandsFollowTheTable)
{
    struct Case { std::string command; std::string label; bool allowed; };
    // `hide` has a grant for no window, so even main is refused, while a command without the
    // `plugin:` prefix passes even from drop-image, which has no grants.
    const Case cases[] = {
        {"plugin:window|show", "main", true},
        {"plugin:window|show", "history", true},
        {"plugin:window|show", "quickpaste", false},
        {"plugin:updater|download_and_install", "main", true},
        {"plugin:updater|download_and_install", "history", false},
        {"plugin:updater|check", "history", true},
        {"plugin:event|listen", "quickpaste", true},
        {"plugin:event|listen", "drop-path", false},
        {"plugin:window|hide", "main", false},
        {"plugin:window|destroy", "quickpaste", true},
        {"get_clipboard_history", "quickpaste", true},
        {"get_clipboard_history", "drop-image", true},
    };
    for (const auto& c : cases) {
        Status status = context::check_command(table, c.command, c.label, true);
        EXPECT_EQ(status.has_value(), c.allowed) << c.command << " from " << c.label;
        if (!status) {
            EXPECT_EQ(status.error().message, "Command " + c.command + " not allowed by ACL");
        }
    }
    // Only the last argument differs from the cases above, and it alone turns an allowed command
    // into a refused one.
    EXPECT_FALSE(context::check_command(table, "get_clipboard_history", "main", false));
}

// The two faults are opposite: a plugin call that states no access, and an own command that states
// one. Both are stopped when the dispatcher is built, before any page could call them.
TEST(PermissionRows, APluginCallOpenToEveryPageOrAGrantedOwnCommandIsRefused)
{
    testing::FakeServices fakes;
    // Wraps one row as a command family. The entry is captured by copy, so the family does not
    // depend on the loop variable.
    auto adding = [](commands::CommandEntry entry) {
        return commands::CommandFamily([entry](std::vector<commands::CommandEntry>& table) { table.push_back(entry); });
    };
    // Does nothing and succeeds; it only completes the rows, as neither is ever run.
    auto run = commands::adapter([] { return Status {}; });
    for (const auto& entry : { commands::CommandEntry { "plugin:window|hide", commands::Form::Sync, run },
             commands::CommandEntry { "own_command", commands::Form::Sync, run, commands::Access::MainOnly } }) {
        const commands::CommandFamily families[1] { adding(entry) };
        EXPECT_THROW(commands::Dispatcher(fakes.services, families), std::logic_error) << entry.name;
    }
}

}
}
