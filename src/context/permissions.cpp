/*
 * Decides whether a page may run a command and whether a URL may be opened, by matching glob
 * patterns held in a permission table. Both checks refuse by default and succeed on the first
 * matching pattern; commands without the plugin prefix skip the table when called from the
 * program's own pages. The starting table holds just a URL scope, so plugin commands are refused
 * until grants are added.
 */
#include "context/permissions.hpp"

#include "support/glob.hpp"

namespace corvanta::context {

namespace {

constexpr std::string_view plugin_prefix = "plugin:";

// The two lists are alternatives: one match in either is enough, and a grant with both lists empty
// matches no label.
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

CommandPermissionTable scoped_permission_table()
{
    CommandPermissionTable table;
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
    // The map is keyed by std::string without a transparent comparator, so the view has to be
    // copied for the lookup.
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
        // Denied patterns are tried first, so a URL that matches both lists is refused.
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
