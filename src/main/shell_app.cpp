#include "main/shell_app.hpp"

#include "app_windows/window_commands.hpp"
#include "db/data_folder.hpp"
#include "hotkeys/hotkey_service.hpp"
#include "main/fatal_log.hpp"
#include "support/task_pool.hpp"
#include "services/settings/app_settings.hpp"

namespace corvanta::startup {

namespace {

nlohmann::json parse_payload(const std::string& payload_json)
{
    return nlohmann::json::parse(payload_json, nullptr, false);
}

app_windows::AppReadyHooks app_ready_hooks(const commands::Services& services)
{
    app_windows::AppReadyHooks hooks;
    hooks.mark_started = [] { raise_startup_phase(2); };
    hooks.constants = []() -> std::optional<nlohmann::json> {
        if (!db::app_constants_are_set())
            return std::nullopt;
        const auto& constants = db::app_constants();
        return nlohmann::json { { "app_data_dir", constants.app_data_dir.string() },
            { "app_dev_data_dir", constants.app_dev_data_dir.string() },
            { "app_detect_languages_supported", constants.app_detect_languages_supported } };
    };
    hooks.settings = [&services] {
        auto settings = nlohmann::json::object();
        if (auto store = services.settings.get())
            for (const auto& [name, setting] : *store->settings_snapshot())
                settings[name] = nlohmann::json::parse(commands::to_json_text(setting));
        return settings;
    };
    hooks.register_hotkeys = [&services](app_windows::Shell&) {
        if (auto service = services.hotkeys.get())
            TaskPool::workers().post([service] { service->register_hotkeys_task(); });
    };
    return hooks;
}

}

void ShellApp::emit(const std::string& event, const std::string& payload_json)
{
    if (auto* shell = m_shell.load())
        shell->emit(event, parse_payload(payload_json));
}

void ShellApp::emit_to(const std::string& window_label, const std::string& event, const std::string& payload_json)
{
    if (auto* shell = m_shell.load())
        shell->emit(event, parse_payload(payload_json), window_label);
}

void DispatcherSink::invoke(const std::string& window_label, const std::string& command, nlohmann::json args,
    platform::ReplyFn reply)
{
    commands::CommandRequest request;
    request.name = command;
    request.args = std::move(args);
    request.window_label = window_label;
    request.respond = [reply](commands::Reply answer) { reply(answer.ok, std::move(answer.value)); };
    if (!m_dispatcher.dispatch(std::move(request)))
        reply(false, commands::command_not_found(command));
}

Result<std::string> ShellWindows::app_ready(const std::string& calling_label)
{
    if (!m_app.shell())
        return fail("Main window not found");
    return app_windows::app_ready(*m_app.shell(), calling_label, app_ready_hooks(m_services));
}

Status ShellWindows::show_window(const std::string& calling_label, const std::optional<std::string>& label)
{
    return m_app.shell() ? app_windows::show_window(*m_app.shell(), calling_label, label) : Status {};
}

Status ShellWindows::hide_window(const std::string& calling_label)
{
    return m_app.shell() ? app_windows::hide_window(*m_app.shell(), calling_label) : Status {};
}

}
