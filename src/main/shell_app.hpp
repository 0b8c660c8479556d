#pragma once
// The meeting point of the command layer and the windows: the application
// handle commands see, the sink through which pages reach the dispatcher, and
// the window-backed command bodies.
#include "app_windows/shell.hpp"
#include "commands/dispatcher.hpp"

namespace corvanta::startup {

class ShellApp final : public commands::AppHandle {
public:
    void attach(app_windows::Shell& shell) { m_shell = &shell; }
    app_windows::Shell* shell() const { return m_shell; }

    void emit(const std::string& event, const std::string& payload_json) override;
    void emit_to(const std::string& window_label, const std::string& event, const std::string& payload_json) override;

private:
    std::atomic<app_windows::Shell*> m_shell { nullptr };
};

class DispatcherSink final : public platform::CommandSink {
public:
    DispatcherSink(commands::Dispatcher& dispatcher, ShellApp& app) : m_dispatcher(dispatcher), m_app(app) { }
    void invoke(const std::string& window_label, const std::string& command, const std::string& args_json,
        platform::ReplyFn reply) override;

private:
    commands::Dispatcher& m_dispatcher;
    ShellApp& m_app;
};

// The window commands (views, split, toggle, quit, quick paste, window
// state), served by the windows in place of their tool-side entries.
void install_window_commands(commands::Dispatcher& dispatcher, ShellApp& app);
// What the windows reach of the settings, the tray and the paste.
app_windows::WindowServices window_services(commands::Dispatcher& dispatcher, ShellApp& app);
// update_setting's window reactions: quick paste closes on lock, the main
// window's minimum follows the panel settings.
void install_setting_reactions(ShellApp& app);

}
