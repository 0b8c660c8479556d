#pragma once
// The single entry for the program's named commands: finds the command by
// its exact name and hands the call to its adapter, on the main thread for
// synchronous commands and on the worker pool for asynchronous ones. Every
// call it accepts is answered exactly once, whatever the command does.
#include "commands/command.hpp"
#include "context/permissions.hpp"

#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvanta::commands {

// Adds one family's rows to the table. The core families below take the
// services; a family of the shell (windows, tray) captures what it needs.
using CommandFamily = std::function<void(std::vector<CommandEntry>& table)>;

class Dispatcher {
public:
    // The services must outlive the dispatcher. A name registered twice, and a
    // shell plugin's call open to every page or an own command granted by
    // window, are programming errors and throw.
    explicit Dispatcher(Services& services, std::span<const CommandFamily> shell_families = {});

    // False when the name is not a command: the request is released
    // unanswered and the caller rejects with "Command {} not found".
    bool dispatch(CommandRequest request);

    const CommandEntry* find(std::string_view name) const;

    const std::vector<CommandEntry>& entries() const { return m_entries; }

private:
    std::vector<CommandEntry> m_entries;
    std::unordered_map<std::string_view, size_t> m_by_name;
};

// The command families, each in its own file.
void add_history_commands(std::vector<CommandEntry>& table, Services& services);
void add_item_commands(std::vector<CommandEntry>& table, Services& services);
void add_settings_commands(std::vector<CommandEntry>& table, Services& services);
void add_clipboard_commands(std::vector<CommandEntry>& table, Services& services);
void add_app_commands(std::vector<CommandEntry>& table, Services& services);
void add_hotkey_commands(std::vector<CommandEntry>& table, Services& services);
void add_tray_commands(std::vector<CommandEntry>& table, Services& services);
void add_request_commands(std::vector<CommandEntry>& table, Services& services);
void add_backup_commands(std::vector<CommandEntry>& table, Services& services);
void add_update_commands(std::vector<CommandEntry>& table, Services& services);
void add_plugin_commands(std::vector<CommandEntry>& table, Services& services);

std::string command_not_found(std::string_view name);

// The grants of the shell plugins' calls, from the rows' access, with the
// plugins' scopes: what the shell checks a page's call against.
context::CommandPermissionTable permission_table(std::span<const CommandEntry> entries);

// Runs one request through the adapter and guarantees a single reply, turning
// anything thrown into a rejection text.
void run_guarded(const CommandEntry& entry, CommandRequest& request);

}
