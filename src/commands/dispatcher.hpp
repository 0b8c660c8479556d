#pragma once
// The single entry for the program's named commands: finds the command by
// its exact name and hands the call to its adapter, on the main thread for
// synchronous commands and on the worker pool for asynchronous ones. Every
// call it accepts is answered exactly once, whatever the command does.
#include "commands/command.hpp"

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvanta::commands {

class Dispatcher {
public:
    Dispatcher();

    // False when the name is not a command: the request is released
    // unanswered and the caller rejects with "Command {} not found".
    bool dispatch(CommandRequest request);

    const CommandEntry* find(std::string_view name) const;

    // The window layer serves the commands that need the windows; it puts
    // its adapters in place of the registered ones (same name and form).
    void set_adapter(std::string_view name, Adapter adapter);
    const std::vector<CommandEntry>& entries() const { return m_entries; }

private:
    std::vector<CommandEntry> m_entries;
    std::unordered_map<std::string_view, size_t> m_by_name;
};

// The command families, each in its own file.
void add_history_commands(std::vector<CommandEntry>& table);
void add_item_commands(std::vector<CommandEntry>& table);
void add_settings_commands(std::vector<CommandEntry>& table);
void add_clipboard_commands(std::vector<CommandEntry>& table);
void add_app_commands(std::vector<CommandEntry>& table);
void add_hotkey_commands(std::vector<CommandEntry>& table);
void add_request_commands(std::vector<CommandEntry>& table);
void add_backup_commands(std::vector<CommandEntry>& table);

std::string command_not_found(std::string_view name);

// Runs one request through the adapter and guarantees a single reply, turning
// anything thrown into a rejection text.
void run_guarded(const CommandEntry& entry, CommandRequest& request);

}
