#include "context/permissions.hpp"

#include "support/glob.hpp"

namespace corvanta::context {

namespace {

constexpr std::string_view plugin_prefix = "plugin:";

// Granted to "main" and "history".
constexpr const char* main_and_history_commands[] = {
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
constexpr const char* shared_with_quickpaste_commands[] = {
    "plugin:event|emit", "plugin:event|emit_to", "plugin:event|listen", "plugin:event|unlisten",
    "plugin:opener|open_url", "plugin:process|restart",
    "plugin:webview|internal_toggle_devtools", "plugin:window|destroy",
};

CommandGrant grant(std::vector<std::string> windows) { return CommandGrant{std::move(windows), {}}; }

bool grant_matches(const CommandGrant& grant, std::string_view label)
{
    for (const auto& pattern : grant.windows)
        if (glob::matches(label, pattern, glob::Syntax::stars))
            return true;
    for (const auto& pattern : grant.webviews)
        if (glob::matches(label, pattern, glob::Syntax::stars))
            return true;
    return false;
}

}

CommandPermissionTable build_command_permission_table()
{
    CommandPermissionTable table;
    for (const char* name : main_and_history_commands)
        table.allowed[name] = {grant({"history", "main"})};
    for (const char* name : shared_with_quickpaste_commands)
        table.allowed[name] = {grant({"history", "main"}), grant({"quickpaste"})};
    table.allowed["plugin:updater|download_and_install"] = {grant({"main"})};
    table.scopes["opener"] = PluginScope{{"mailto:*", "tel:*", "http://*", "https://*"}, {}};
    return table;
}

std::string not_allowed_text(std::string_view command)
{
    if (command.empty()) // refused before the message was read
        return "Command not allowed by ACL";
    return "Command " + std::string(command) + " not allowed by ACL";
}

Status check_command(const CommandPermissionTable& table, std::string_view command,
    std::string_view window_label, bool from_own_pages)
{
    if (!command.starts_with(plugin_prefix) && from_own_pages)
        return {};
    // No grant covers a page outside the program's own scheme.
    if (!from_own_pages)
        return fail(not_allowed_text(command));
    auto found = table.allowed.find(std::string(command));
    if (found == table.allowed.end())
        return fail(not_allowed_text(command));
    for (const auto& grant : found->second)
        if (grant_matches(grant, window_label))
            return {};
    return fail(not_allowed_text(command));
}

Status check_open_url(const CommandPermissionTable& table, std::string_view url)
{
    auto scope = table.scopes.find("opener");
    if (scope != table.scopes.end()) {
        for (const auto& pattern : scope->second.denied_urls)
            if (glob::matches(url, pattern, glob::Syntax::stars))
                return fail("Not allowed to open url " + std::string(url));
        for (const auto& pattern : scope->second.allowed_urls)
            if (glob::matches(url, pattern, glob::Syntax::stars))
                return {};
    }
    return fail("Not allowed to open url " + std::string(url));
}

}
