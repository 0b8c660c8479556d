#pragma once
// The meeting point of the command layer and the windows: event delivery to
// the pages, the sink through which pages reach the dispatcher, and the
// window operations the window commands use.
#include "app_windows/shell.hpp"
#include "commands/dispatcher.hpp"
#include "commands/windows.hpp"

#include <shared_mutex>

namespace corvanta::startup {

class ShellApp final : public events::EventSink {
public:
    void attach(app_windows::Shell& shell);
    // At quit, before the shell goes: events from other threads (the
    // clipboard monitor, workers) are dropped from then on.
    void detach();
    app_windows::Shell* shell() const { return m_shell; }

    void emit(const std::string& event, const std::string& payload_json) override;
    void emit_to(const std::string& window_label, const std::string& event, const std::string& payload_json) override;

private:
    std::atomic<app_windows::Shell*> m_shell { nullptr };
    // Held shared while an event is handed to the shell, so detach waits
    // for deliveries under way.
    std::shared_mutex m_emitting;
};

class DispatcherSink final : public platform::CommandSink {
public:
    explicit DispatcherSink(commands::Dispatcher& dispatcher) : m_dispatcher(dispatcher) { }
    void invoke(const std::string& window_label, const std::string& command, nlohmann::json args,
        platform::ReplyFn reply) override;

private:
    commands::Dispatcher& m_dispatcher;
};

// The window commands on the shell's windows; the tray and the hotkeys reach
// the windows through it too.
class ShellWindows final : public commands::Windows {
public:
    ShellWindows(ShellApp& app, const commands::Services& services) : m_app(app), m_services(services) { }

    Result<std::string> app_ready(const std::string& calling_label) override;
    Status show_window(const std::string& calling_label, const std::optional<std::string>& label) override;
    Status hide_window(const std::string& calling_label) override;
    Status toggle_windows(bool check_foreground) override;
    Status split_windows() override;
    Status join_windows() override;
    void quit_app() override;
    Status open_quickpaste_window(const std::string& title) override;
    Status quickpaste_hide_paste_close(const std::string& history_id) override;
    void quickpaste_page_started() override;
    bool is_quickpaste_open() override;

private:
    ShellApp& m_app;
    const commands::Services& m_services;
};

// Quick Paste's choice: the entry copied and pasted through the copy commands' host.
class ProgramHistoryPaste final : public app_windows::HistoryPaste {
public:
    explicit ProgramHistoryPaste(commands::Services& services) : m_services(services) { }
    void paste_history_item(const std::string& history_id) override;

private:
    commands::Services& m_services;
};
// update_setting's window reactions: quick paste closes on lock, the main
// window's minimum follows the panel settings.
void install_setting_reactions(commands::Services& services, ShellApp& app);

}
