#pragma once
// The meeting point of the command layer and the windows: event delivery to
// the pages, the sink through which pages reach the dispatcher, and the
// window operations the window commands use.
#include "app_windows/shell.hpp"
#include "commands/dispatcher.hpp"
#include "commands/windows.hpp"

namespace corvanta::startup {

class ShellApp final : public commands::EventSink {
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
    explicit DispatcherSink(commands::Dispatcher& dispatcher) : m_dispatcher(dispatcher) { }
    void invoke(const std::string& window_label, const std::string& command, nlohmann::json args,
        platform::ReplyFn reply) override;

private:
    commands::Dispatcher& m_dispatcher;
};

// app_ready, show_window and hide_window on the shell's windows.
class ShellWindows final : public commands::Windows {
public:
    ShellWindows(ShellApp& app, const commands::Services& services) : m_app(app), m_services(services) { }

    Result<std::string> app_ready(const std::string& calling_label) override;
    Status show_window(const std::string& calling_label, const std::optional<std::string>& label) override;
    Status hide_window(const std::string& calling_label) override;

private:
    ShellApp& m_app;
    const commands::Services& m_services;
};

}
