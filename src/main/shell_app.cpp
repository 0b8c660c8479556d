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

app_windows::AppReadyHooks app_ready_hooks(ShellApp& app)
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
    hooks.settings = [&app] {
        auto settings = nlohmann::json::object();
        if (auto store = app.state().get<settings::AppSettings>())
            for (const auto& [name, setting] : *store->settings_snapshot())
                settings[name] = nlohmann::json::parse(commands::to_json_text(setting));
        return settings;
    };
    hooks.register_hotkeys = [&app](app_windows::Shell&) {
        if (auto service = app.state().get<hotkeys::HotkeyService>())
            TaskPool::workers().post([service] { service->register_hotkeys_task(); });
    };
    return hooks;
}

commands::Reply status_reply(const Status& status)
{
    return status ? commands::Reply::resolve("null") : commands::Reply::reject(status.error().message);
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

void DispatcherSink::invoke(const std::string& window_label, const std::string& command, const std::string& args_json,
    platform::ReplyFn reply)
{
    commands::CommandRequest request;
    request.name = command;
    request.args = nlohmann::json::parse(args_json, nullptr, false);
    if (request.args->is_discarded())
        request.args = nlohmann::json::object();
    request.window_label = window_label;
    request.app = &m_app;
    request.respond = [reply](commands::Reply answer) { reply(answer.ok, std::move(answer.value)); };
    if (!m_dispatcher.dispatch(std::move(request)))
        reply(false, commands::command_not_found(command));
}

void install_window_commands(commands::Dispatcher& dispatcher, ShellApp& app)
{
    using commands::Arg;
    using commands::InjectWindow;
    dispatcher.set_adapter("app_ready", commands::adapter([&app](const std::string& label) -> Result<std::string> {
        if (!app.shell())
            return fail("Main window not found");
        return app_windows::app_ready(*app.shell(), label, app_ready_hooks(app));
    }, InjectWindow {}));
    dispatcher.set_adapter("show_window", commands::adapter([&app](const std::string& label, const std::optional<std::string>& target) {
        return app.shell() ? status_reply(app_windows::show_window(*app.shell(), label, target)) : commands::Reply::resolve("null");
    }, InjectWindow {}, Arg<std::optional<std::string>> { "label" }));
    dispatcher.set_adapter("hide_window", commands::adapter([&app](const std::string& label) {
        return app.shell() ? status_reply(app_windows::hide_window(*app.shell(), label)) : commands::Reply::resolve("null");
    }, InjectWindow {}));
}

}
