/*
 * Answers page commands by name: echo and reject work without a shell, while the others need one
 * attached first. app_ready is answered within the call; showing and hiding go to a worker, which
 * replies when it is done.
 */
#include "app_windows/temporary_commands.hpp"

namespace corvanta::app_windows {

namespace {

void answer(const platform::ReplyFn& reply, const Status& status)
{
    if (status)
        reply(true, "null");
    else
        reply(false, status.error().message);
}

// Parsing is set not to throw. Bad JSON, a missing key and a non-string value all count as absent,
// and show_window then falls back to the calling window.
std::optional<std::string> optional_text(const std::string& args_json, const char* key)
{
    auto args = nlohmann::json::parse(args_json, nullptr, false);
    if (!args.is_object() || !args.contains(key) || !args[key].is_string())
        return std::nullopt;
    return args[key].get<std::string>();
}

}

void TemporaryCommands::invoke(const std::string& window_label, const std::string& command, const std::string& args_json,
    platform::ReplyFn reply)
{
    Shell* shell = m_shell;
    if (command == "echo")
        return reply(true, args_json);
    if (command == "reject")
        return reply(false, "This command always fails");
    if (!shell)
        return reply(false, "The application is not ready");
    if (command == "app_ready") {
        auto answered = app_ready(*shell, window_label, m_hooks);
        return answered ? reply(true, nlohmann::json(*answered).dump()) : reply(false, answered.error().message);
    }
    if (command == "show_window") {
        auto label = optional_text(args_json, "label");
        // Labels are captured by copy, because the worker may run after this call's arguments are
        // gone.
        return shell->spawn([shell, window_label, label, reply] { answer(reply, show_window(*shell, window_label, label)); });
    }
    if (command == "hide_window")
        return shell->spawn([shell, window_label, reply] { answer(reply, hide_window(*shell, window_label)); });
    reply(false, "Command " + command + " not found");
}

}
