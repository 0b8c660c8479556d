#pragma once
// A stand-in for the program's command dispatcher until it is connected: it
// answers the start-up and window commands and two commands that prove the
// road from a page and back ("echo" answers its arguments, "reject" always
// fails).
#include "app_windows/shell.hpp"
#include "app_windows/window_commands.hpp"

namespace corvanta::app_windows {

class TemporaryCommands final : public platform::CommandSink {
public:
    // Set in the set-up step, before any page exists.
    void attach(Shell& shell) { m_shell = &shell; }
    AppReadyHooks& app_ready_hooks() { return m_hooks; }

    void invoke(const std::string& window_label, const std::string& command, const std::string& args_json,
        platform::ReplyFn reply) override;

private:
    Shell* m_shell = nullptr;
    AppReadyHooks m_hooks;
};

}
