#include "main/shell_app.hpp"

#include "app_windows/window_commands.hpp"
#include "app_windows/window_ops.hpp"
#include "quick_paste/quick_paste.hpp"
#include "services/settings/settings_commands.hpp"
#include "services/settings/translations.hpp"
#include "support/log.hpp"
#include "db/data_folder.hpp"
#include "main/fatal_log.hpp"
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

namespace {

using commands::Arg;
using commands::InjectWindow;

// Runs `work` with the shell, or answers null when there are no windows.
template<typename Work>
commands::Reply with_shell(ShellApp& app, Work work)
{
    auto* shell = app.shell();
    return shell ? status_reply(work(*shell)) : commands::Reply::resolve("null");
}

// Another command of the program, by name; its answer is not looked at.
void call_command(commands::Dispatcher& dispatcher, ShellApp& app, const std::string& name, nlohmann::json args)
{
    commands::CommandRequest request;
    request.name = name;
    request.args = std::move(args);
    request.app = &app;
    request.respond = [](commands::Reply) {};
    dispatcher.dispatch(std::move(request));
}

std::optional<models::Setting> read_setting(ShellApp& app, std::string_view name)
{
    auto store = app.state().get<settings::AppSettings>();
    return store ? store->get_setting(std::string(name)) : std::nullopt;
}

bool has_quickpaste_hotkey(ShellApp& app)
{
    auto text = read_setting(app, "hotKeysShowHideQuickPasteWindow");
    if (!text || !text->value_text)
        return false;
    return text->value_text->find_first_not_of(" \t\r\n") != std::string::npos;
}

void install_view_commands(commands::Dispatcher& dispatcher, ShellApp& app)
{
    dispatcher.set_adapter("show_window", commands::adapter([&app](const std::string& label, const std::optional<std::string>& target) {
        return with_shell(app, [&](auto& shell) { return app_windows::show_window(shell, label, target); });
    }, InjectWindow {}, Arg<std::optional<std::string>> { "label" }));
    dispatcher.set_adapter("hide_window", commands::adapter([&app](const std::string& label) {
        return with_shell(app, [&](auto& shell) { return app_windows::hide_window(shell, label); });
    }, InjectWindow {}));
    dispatcher.set_adapter("toggle_windows", commands::adapter([&app] {
        return with_shell(app, [](auto& shell) { return app_windows::toggle_app_windows(shell, true); });
    }));
    dispatcher.set_adapter("split_windows", commands::adapter([&app] {
        return with_shell(app, [](auto& shell) { return app_windows::split_windows(shell); });
    }));
    dispatcher.set_adapter("join_windows", commands::adapter([&app] {
        return with_shell(app, [](auto& shell) { return app_windows::join_app_windows(shell); });
    }));
    dispatcher.set_adapter("quit_app", commands::adapter([&app] {
        return with_shell(app, [](auto& shell) { app_windows::quit_app(shell); return Status(); });
    }));
}

void install_quick_paste_commands(commands::Dispatcher& dispatcher, ShellApp& app)
{
    dispatcher.set_adapter("open_quickpaste_window", commands::adapter([&app](const std::string& title) {
        return with_shell(app, [&](auto& shell) { return shell.quick_paste().toggle(title); });
    }, Arg<std::string> { "title" }));
    dispatcher.set_adapter("quickpaste_hide_paste_close", commands::adapter([&app](const std::string& history_id) {
        return with_shell(app, [&](auto& shell) { return shell.quick_paste().hide_paste_close(history_id); });
    }, Arg<std::string> { "historyId" }));
    dispatcher.set_adapter("quickpaste_page_started", commands::adapter([&app] {
        if (auto* shell = app.shell())
            shell->quick_paste().page_started();
        return Status();
    }));
    dispatcher.set_adapter("is_quickpaste_open", commands::adapter([&app] {
        auto* shell = app.shell();
        return Result<bool>(shell && shell->quick_paste().is_open());
    }));
}

}

app_windows::WindowServices window_services(commands::Dispatcher& dispatcher, ShellApp& app)
{
    app_windows::WindowServices services;
    services.read_bool = [&app](std::string_view name) -> std::optional<bool> {
        auto setting = read_setting(app, name);
        return setting ? setting->value_bool : std::nullopt;
    };
    services.read_text = [&app](std::string_view name) -> std::optional<std::string> {
        auto setting = read_setting(app, name);
        return setting ? setting->value_text : std::nullopt;
    };
    services.write_setting = [&app](const std::string& name, std::optional<bool> value_bool, std::optional<std::string> value_text) -> Status {
        auto store = app.state().get<settings::AppSettings>();
        if (!store)
            return fail("state not managed: AppSettings");
        models::Setting row { name, std::move(value_text), value_bool, std::nullopt };
        return store->upsert_setting(std::span(&row, 1));
    };
    services.rebuild_tray = [&dispatcher, &app] { call_command(dispatcher, app, "build_system_menu", nlohmann::json::object()); };
    services.paste_history_item = [&dispatcher, &app](const std::string& history_id) {
        call_command(dispatcher, app, "copy_paste_history_item", { { "historyId", history_id }, { "delay", 0 } });
    };
    services.quick_paste_title = [] { return translations::translate("quick_paste_title"); };
    return services;
}

void install_setting_reactions(ShellApp& app)
{
    auto reactions = std::make_shared<settings::SettingReactions>();
    reactions->close_quickpaste = [&app] {
        if (auto* shell = app.shell())
            shell->quick_paste().close_if_open();
    };
    reactions->setting_written = [&app](const std::string& name) {
        auto* shell = app.shell();
        if (!shell)
            return;
        if (auto applied = app_windows::apply_main_window_min_size(*shell, name); !applied)
            log::err("Failed to change the minimum size: " + applied.error().message);
    };
    app.state().manage(reactions);
}

void install_window_commands(commands::Dispatcher& dispatcher, ShellApp& app)
{
    dispatcher.set_adapter("app_ready", commands::adapter([&app](const std::string& label) -> Result<std::string> {
        if (!app.shell())
            return fail("Main window not found");
        auto hooks = app_ready_hooks(app);
        hooks.has_quickpaste_hotkey = [&app] { return has_quickpaste_hotkey(app); };
        return app_windows::app_ready(*app.shell(), label, hooks);
    }, InjectWindow {}));
    install_view_commands(dispatcher, app);
    install_quick_paste_commands(dispatcher, app);
}

}
