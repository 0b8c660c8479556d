/*
 * Builds the command table once, core families first and then the shell's, and indexes it by name
 * while refusing duplicates and mismatched access. A request is looked up by name and run through
 * run_guarded, either on the calling thread or on a worker. The index holds positions and workers
 * hold pointers into the table, so the table must not change after construction and must outlive
 * the posted work.
 */
#include "commands/dispatcher.hpp"

#include "support/task_pool.hpp"

namespace corvanta::commands {

std::string detail::invalid_args(std::string_view key, std::string_view command, std::string_view cause)
{
    return "invalid args `" + std::string(key) + "` for command `" + std::string(short_name(command)) + "`: " + std::string(cause);
}

std::string_view detail::short_name(std::string_view command)
{
    // "plugin:dialog|open" becomes "open"; a plugin name without a bar comes back whole.
    if (!command.starts_with("plugin:"))
        return command;
    auto bar = command.find('|');
    return bar == std::string_view::npos ? command : command.substr(bar + 1);
}

Reply not_available(std::string_view name) { return Reply::reject(std::string(name) + " is not available yet"); }

std::string command_not_found(std::string_view name) { return "Command " + std::string(name) + " not found"; }

Dispatcher::Dispatcher(Services& services, std::span<const CommandFamily> shell_families)
{
    for (auto* family : { add_history_commands, add_item_commands, add_settings_commands, add_clipboard_commands,
             add_app_commands, add_hotkey_commands, add_tray_commands, add_request_commands, add_backup_commands,
             add_update_commands, add_plugin_commands })
        family(m_entries, services);
    for (const auto& family : shell_families)
        family(m_entries);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const auto& entry = m_entries[i];
        if (!m_by_name.emplace(entry.name, i).second)
            throw std::logic_error("command " + std::string(entry.name) + " is registered twice");
        // Equal sides are the fault: a plugin name with OwnPages gives true == true, an own
        // command with MainOnly gives false == false.
        if (entry.name.starts_with("plugin:") == (entry.access == Access::OwnPages))
            throw std::logic_error("command " + std::string(entry.name) + " has the access of the other kind");
    }
}

namespace {

std::vector<context::CommandGrant> grants_of(Access access)
{
    auto windows = [](std::vector<std::string> labels) { return context::CommandGrant { std::move(labels), {} }; };
    switch (access) {
    case Access::MainAndHistory:
        return { windows({ "history", "main" }) };
    case Access::AlsoQuickPaste:
        return { windows({ "history", "main" }), windows({ "quickpaste" }) };
    case Access::MainOnly:
        return { windows({ "main" }) };
    case Access::OwnPages:
    case Access::NoPage:
        break;
    }
    // Empty means no grant, so permission_table adds no row for the command.
    return {};
}

}

context::CommandPermissionTable permission_table(std::span<const CommandEntry> entries)
{
    auto table = context::scoped_permission_table();
    for (const auto& entry : entries)
        if (auto grants = grants_of(entry.access); !grants.empty())
            table.allowed[std::string(entry.name)] = std::move(grants);
    return table;
}

const CommandEntry* Dispatcher::find(std::string_view name) const
{
    auto found = m_by_name.find(name);
    return found == m_by_name.end() ? nullptr : &m_entries[found->second];
}

void run_guarded(const CommandEntry& entry, CommandRequest& request)
{
    // The reply is sent after the try block, so a throw from respond cannot lead to a second
    // reply.
    Reply reply;
    try {
        reply = entry.run(request);
    } catch (const std::exception& error) {
        reply = Reply::reject(error.what());
    } catch (...) {
        reply = Reply::reject("the command " + request.name + " failed");
    }
    if (request.respond)
        request.respond(std::move(reply));
}

bool Dispatcher::dispatch(CommandRequest request)
{
    const CommandEntry* entry = find(request.name);
    if (!entry)
        return false;
    if (entry->form == Form::Sync) {
        run_guarded(*entry, request);
        return true;
    }
    // The request moves into the task, and true is returned without waiting for the command to
    // run.
    TaskPool::workers().post([entry, request = std::move(request)]() mutable { run_guarded(*entry, request); });
    return true;
}

}
