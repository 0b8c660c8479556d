#pragma once
// Which window may call which plugin command. The program's own commands are
// not listed: any window showing the program's own pages may call them.
#include "support/result.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::context {

// One permission of a plugin command: the window-label patterns it is granted
// to. Grants only ever cover the program's own local pages.
struct CommandGrant {
    std::vector<std::string> windows;
    std::vector<std::string> webviews;
};

struct PluginScope {
    std::vector<std::string> allowed_urls;
    std::vector<std::string> denied_urls;
};

struct CommandPermissionTable {
    std::map<std::string, std::vector<CommandGrant>> allowed;
    std::map<std::string, std::vector<CommandGrant>> denied;
    std::map<std::string, PluginScope> scopes;
};

// The plugins' scopes, and no command allowed yet: the grants come with the
// command rows (commands::permission_table).
CommandPermissionTable scoped_permission_table();

// Admits one call by name for a window label; `from_own_pages` is false for a
// page that is not served from the program's own scheme.
Status check_command(const CommandPermissionTable& table, std::string_view command,
    std::string_view window_label, bool from_own_pages);

std::string not_allowed_text(std::string_view command);

// The opener's scope: "Not allowed to open url " and the address otherwise.
Status check_open_url(const CommandPermissionTable& table, std::string_view url);

}
