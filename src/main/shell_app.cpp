/*
 * Connects the command layer to the windows in both directions: events and window commands go to
 * the shell, and calls from pages go to the dispatcher. ShellApp holds the shell pointer, which is
 * null before attach and after detach, and the code here checks it before use. Most window
 * operations then count as done, while app_ready fails. The hooks and reactions capture services
 * and app by reference, so both must outlive them.
 */
#include "main/shell_app.hpp"

#include "app_windows/window_commands.hpp"
#include "app_windows/window_ops.hpp"
#include "commands/actions_host.hpp"
#include "storage/data_folder.hpp"
#include "hotkeys/hotkey_service.hpp"
#include "detectable_languages/detectable_languages.hpp"
#include "main/fatal_log.hpp"
#include "quick_paste/quick_paste.hpp"
#include "services/actions/copy_paste.hpp"
#include "support/task_pool.hpp"
#include "services/settings/app_settings.hpp"
#include "support/log.hpp"

namespace corvanta::startup {

namespace {

// Fills the hooks that need only the services; ShellWindows::app_ready adds has_quickpaste_hotkey.
// The lambdas read the services when they are called, not when the hooks are made.
app_windows::AppReadyHooks app_ready_hooks(const commands::Services& services)
{
    app_windows::AppReadyHooks hooks;
    // Phase 2 ends start-up: from here on report_fatal logs without showing a box.
    hooks.mark_started = [] { raise_startup_phase(2); };
    hooks.constants = []() -> std::optional<nlohmann::json> {
        if (!storage::app_constants_are_set())
            return std::nullopt;
        const auto& constants = storage::app_constants();
        return nlohmann::json { { "app_data_dir", constants.app_data_dir.string() },
            { "app_dev_data_dir", constants.app_dev_data_dir.string() },
            { "app_detect_languages_supported", lang_detect::DETECTABLE_LANGUAGES } };
    };
    // Gives an object keyed by setting name, empty while there is no store. Each setting passes
    // through to_json_text and is parsed back, so it has the same form as that function gives
    // elsewhere.
    hooks.settings = [&services] {
        auto settings = nlohmann::json::object();
        if (auto store = services.settings.get())
            for (const auto& [name, setting] : *store->settings_snapshot())
                settings[name] = nlohmann::json::parse(commands::to_json_text(setting));
        return settings;
    };
    hooks.register_hotkeys = [&services](app_windows::Shell&) {
        // The task holds its own shared pointer, which keeps the service alive until a worker runs
        // it. Registration happens there so the caller does not wait for it.
        if (auto service = services.hotkeys.get())
            TaskPool::workers().post([service] { service->register_hotkeys_task(); });
    };
    return hooks;
}

// An absent store and an absent setting both give nullopt, so callers cannot tell them apart.
std::optional<models::Setting> read_setting(const commands::Services& services, std::string_view name)
{
    auto store = services.settings.get();
    return store ? store->get_setting(std::string(name)) : std::nullopt;
}

bool has_quickpaste_hotkey(const commands::Services& services)
{
    auto text = read_setting(services, models::setting::hotKeysShowHideQuickPasteWindow.name);
    if (!text || !text->value_text)
        return false;
    // Text made only of blanks counts as no hotkey, just like an empty one.
    return text->value_text->find_first_not_of(" \t\r\n") != std::string::npos;
}

// Runs `work` with the shell; without windows there is nothing to do.
template<typename Work>
Status with_shell(ShellApp& app, Work work)
{
    // An absent shell gives a default Status, which callers take as success.
    auto* shell = app.shell();
    return shell ? work(*shell) : Status {};
}

}

void ShellApp::attach(app_windows::Shell& shell)
{
    // The exclusive lock waits until no event is being handed over, so the pointer does not change
    // in the middle of a delivery.
    std::unique_lock lock(m_emitting);
    m_shell = &shell;
}

void ShellApp::detach()
{
    // Once this returns, no emit is still using the shell, and later ones find null. It must not
    // be called from within a delivery on the same thread, which would wait for its own shared
    // lock.
    std::unique_lock lock(m_emitting);
    m_shell = nullptr;
}

void ShellApp::emit(const std::string& event, const std::string& payload_json)
{
    // Shared, so several threads can deliver at once; the lock is kept until emit_text returns,
    // which is what detach waits for.
    std::shared_lock lock(m_emitting);
    if (auto* shell = m_shell.load())
        shell->emit_text(event, payload_json);
}

void ShellApp::emit_to(const std::string& window_label, const std::string& event, const std::string& payload_json)
{
    // Same locking as emit, with the label passed on to name the target window.
    std::shared_lock lock(m_emitting);
    if (auto* shell = m_shell.load())
        shell->emit_text(event, payload_json, window_label);
}

void DispatcherSink::invoke(const std::string& window_label, const std::string& command, nlohmann::json args,
    platform::ReplyFn reply)
{
    commands::CommandRequest request;
    request.name = command;
    request.args = std::move(args);
    request.window_label = window_label;
    // Captures a copy of reply, because the refusal branch below still needs the original.
    request.respond = [reply](commands::Reply answer) { reply(answer.ok, std::move(answer.value)); };
    // A false result means no such command, and the page is told so here instead of being left
    // without an answer.
    if (!m_dispatcher.dispatch(std::move(request)))
        reply(false, commands::command_not_found(command));
}

Result<std::string> ShellWindows::app_ready(const std::string& calling_label)
{
    // Unlike the other window commands this one reports a missing shell, as it has a text to
    // return and none to give.
    if (!m_app.shell())
        return fail("Main window not found");
    auto hooks = app_ready_hooks(m_services);
    // Binds the services object itself, not this, so the hook does not depend on the ShellWindows
    // object.
    hooks.has_quickpaste_hotkey = [&services = m_services] { return has_quickpaste_hotkey(services); };
    return app_windows::app_ready(*m_app.shell(), calling_label, hooks);
}

Status ShellWindows::show_window(const std::string& calling_label, const std::optional<std::string>& label)
{
    return with_shell(m_app, [&](auto& shell) { return app_windows::show_window(shell, calling_label, label); });
}

Status ShellWindows::hide_window(const std::string& calling_label)
{
    return with_shell(m_app, [&](auto& shell) { return app_windows::hide_window(shell, calling_label); });
}

Status ShellWindows::toggle_windows(bool check_foreground)
{
    return with_shell(m_app, [&](auto& shell) { return app_windows::toggle_app_windows(shell, check_foreground); });
}

Status ShellWindows::split_windows()
{
    return with_shell(m_app, [](auto& shell) { return app_windows::split_windows(shell); });
}

Status ShellWindows::join_windows()
{
    return with_shell(m_app, [](auto& shell) { return app_windows::join_app_windows(shell); });
}

// The shell's quit_app returns nothing, so the lambda supplies the Status that with_shell expects,
// and it is then discarded.
void ShellWindows::quit_app()
{
    (void)with_shell(m_app, [](auto& shell) { app_windows::quit_app(shell); return Status {}; });
}

Status ShellWindows::open_quickpaste_window(const std::string& title)
{
    return with_shell(m_app, [&](auto& shell) { return shell.quick_paste().toggle(title); });
}

Status ShellWindows::quickpaste_hide_paste_close(const std::string& history_id)
{
    return with_shell(m_app, [&](auto& shell) { return shell.quick_paste().hide_paste_close(history_id); });
}

void ShellWindows::quickpaste_page_started()
{
    if (auto* shell = m_app.shell())
        shell->quick_paste().page_started();
}

bool ShellWindows::is_quickpaste_open()
{
    auto* shell = m_app.shell();
    // Without a shell, quick paste counts as closed.
    return shell && shell->quick_paste().is_open();
}

void ProgramHistoryPaste::paste_history_item(const std::string& history_id)
{
    auto pasted = actions::copy_paste_history_item(commands::copy_host_for(m_services), history_id, 0);
    // The interface returns nothing, so a failed paste can only be noted in the log.
    if (!pasted)
        log::note("Quick Paste did not paste: " + pasted.error().message);
}

// Both reactions look up the shell when they run, so they can be installed before attach and do
// nothing after detach.
void install_setting_reactions(commands::Services& services, ShellApp& app)
{
    services.setting_reactions.close_quickpaste = [&app] {
        if (auto* shell = app.shell())
            shell->quick_paste().close_if_open();
    };
    services.setting_reactions.setting_written = [&app](const std::string& name) {
        auto* shell = app.shell();
        if (!shell)
            return;
        // Receives the name of each written setting and leaves it to the callee to pick out those
        // that matter. A failure is only logged, as the reaction has no result to pass back.
        if (auto applied = app_windows::apply_main_window_min_size(*shell, name); !applied)
            log::err("Failed to change the minimum size: " + applied.error().message);
    };
}

}
