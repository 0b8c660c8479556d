#include "commands/dispatcher.hpp"

#include "db/pool.hpp"
#include "support/task_pool.hpp"

namespace corvanta::commands {

std::string detail::invalid_args(std::string_view key, std::string_view command, std::string_view cause)
{
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(cause);
}

Reply not_available(std::string_view name) { return Reply::reject(std::string(name) + " is not available yet"); }

std::string command_not_found(std::string_view name) { return "Command " + std::string(name) + " not found"; }

Dispatcher::Dispatcher()
{
    add_history_commands(m_entries);
    add_item_commands(m_entries);
    add_settings_commands(m_entries);
    add_clipboard_commands(m_entries);
    add_app_commands(m_entries);
    add_hotkey_commands(m_entries);
    add_request_commands(m_entries);
    add_backup_commands(m_entries);
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_by_name.emplace(m_entries[i].name, i);
}

const CommandEntry* Dispatcher::find(std::string_view name) const
{
    auto found = m_by_name.find(name);
    return found == m_by_name.end() ? nullptr : &m_entries[found->second];
}

void Dispatcher::set_adapter(std::string_view name, Adapter adapter)
{
    if (auto found = m_by_name.find(name); found != m_by_name.end())
        m_entries[found->second].run = std::move(adapter);
}

void run_guarded(const CommandEntry& entry, CommandRequest& request)
{
    Reply reply;
    try {
        reply = entry.run(request);
    } catch (const db::DatabaseUnavailable& error) {
        reply = Reply::reject(error.what());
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
    TaskPool::workers().post([entry, request = std::move(request)]() mutable { run_guarded(*entry, request); });
    return true;
}

}
