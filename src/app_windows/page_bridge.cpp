// Messages from the pages: admission, the shell's own plugin commands, and the
// hand-over of the program's commands to the command sink.
#include "app_windows/shell.hpp"

#include "app_windows/drop_zones.hpp"
#include "app_windows/window_commands.hpp"
#include "context/bridge_rules.hpp"
#include "support/log.hpp"

#include <cstdlib>
#include <gio/gio.h>

namespace corvanta::app_windows {

namespace {

using Json = nlohmann::json;
using WindowCall = Result<Json> (*)(platform::Webviews&, const std::string&, const Json&);

// Releases the page's pending reply on the main thread, also when the command
// handler drops it without answering.
class ReplyHolder {
public:
    ReplyHolder(platform::Webviews& webviews, platform::EnvelopeFn envelope) : m_webviews(webviews), m_envelope(std::move(envelope)) {}
    ~ReplyHolder()
    {
        if (m_envelope)
            m_webviews.post([dropped = std::move(m_envelope)] {});
    }
    void send(bool ok, const std::string& text)
    {
        std::lock_guard lock(m_mutex);
        if (!m_envelope)
            return;
        m_webviews.post([envelope = std::move(m_envelope), answer = context::reply_envelope(ok, text)] { envelope(answer); });
        m_envelope = nullptr;
    }

private:
    platform::Webviews& m_webviews;
    std::mutex m_mutex;
    platform::EnvelopeFn m_envelope;
};

std::string short_name(const std::string& command) { return command.substr(command.find('|') + 1); }

Result<std::string> text_arg(const Json& args, const char* key, const std::string& command)
{
    auto found = args.find(key);
    if (found == args.end() || !found->is_string())
        return fail(ErrorKind::Invalid, std::string("invalid args `") + key + "` for command `" + short_name(command)
                + "`: command " + short_name(command) + " missing required key " + key);
    return found->get<std::string>();
}

int number(const Json& args, const char* outer, const char* key)
{
    const Json& from = args.contains(outer) && args[outer].is_object() ? args[outer] : args;
    return from.contains(key) && from[key].is_number() ? from[key].get<int>() : 0;
}

bool flag(const Json& args, const char* key)
{
    return args.contains(key) && args[key].is_boolean() && args[key].get<bool>();
}

Result<Json> done(Status status)
{
    if (!status)
        return std::unexpected(status.error());
    return Json(nullptr);
}

const std::pair<const char*, WindowCall> window_calls[] = {
    {"show", [](auto& w, const auto& l, const auto&) { return done(w.show(l)); }},
    {"set_focus", [](auto& w, const auto& l, const auto&) { return done(w.focus(l)); }},
    {"center", [](auto& w, const auto& l, const auto&) { return done(w.center(l)); }},
    {"internal_toggle_maximize", [](auto& w, const auto& l, const auto&) -> Result<Json> {
        return done(w.maximize(l, !TRY(w.is_maximized(l))));
    }},
    {"set_cursor_visible", [](auto& w, const auto& l, const auto& a) { return done(w.set_cursor_visible(l, flag(a, "value"))); }},
    {"minimize", [](auto& w, const auto& l, const auto&) { return done(w.minimize(l)); }},
    {"maximize", [](auto& w, const auto& l, const auto&) { return done(w.maximize(l, true)); }},
    {"unmaximize", [](auto& w, const auto& l, const auto&) { return done(w.maximize(l, false)); }},
    {"destroy", [](auto& w, const auto& l, const auto&) { return done(w.destroy(l)); }},
    {"start_dragging", [](auto& w, const auto& l, const auto&) { return done(w.start_dragging(l)); }},
    {"is_visible", [](auto& w, const auto& l, const auto&) -> Result<Json> { return Json(TRY(w.is_visible(l))); }},
    {"is_minimized", [](auto& w, const auto& l, const auto&) -> Result<Json> { return Json(TRY(w.is_minimized(l))); }},
    {"is_maximized", [](auto& w, const auto& l, const auto&) -> Result<Json> { return Json(TRY(w.is_maximized(l))); }},
    {"scale_factor", [](auto& w, const auto& l, const auto&) -> Result<Json> { return Json(TRY(w.scale_factor(l))); }},
    {"outer_position", [](auto& w, const auto& l, const auto&) -> Result<Json> {
        auto position = TRY(w.outer_position(l));
        return Json{{"x", position.x}, {"y", position.y}};
    }},
    {"set_position", [](auto& w, const auto& l, const auto& a) { return done(w.move(l, number(a, "position", "x"), number(a, "position", "y"))); }},
    {"set_size", [](auto& w, const auto& l, const auto& a) {
        return done(w.resize(l, {number(a, "size", "width"), number(a, "size", "height")}));
    }},
    {"set_always_on_top", [](auto& w, const auto& l, const auto& a) {
        return done(w.set_always_on_top(l, flag(a, "alwaysOnTop") || flag(a, "value")));
    }},
};

// The path plugin's only granted call: joins the "paths" texts with "/".
Result<Json> join_paths(const Json& args)
{
    auto found = args.find("paths");
    if (found == args.end() || !found->is_array())
        return fail(ErrorKind::Invalid, "invalid args `paths` for command `join`");
    std::filesystem::path joined;
    for (const auto& part : *found) {
        if (!part.is_string())
            return fail(ErrorKind::Invalid, "invalid args `paths` for command `join`: a path is not a text");
        joined /= part.get<std::string>();
    }
    return Json(joined.string());
}

void answer(const platform::ReplyFn& reply, const Result<Json>& result)
{
    if (result)
        reply(true, context::json_text(*result));
    else
        reply(false, result.error().message);
}

void trace_first_command(const std::string& command)
{
    static bool traced = false;
    if (traced || !std::getenv("CORVANTA_TRACE_STARTUP"))
        return;
    traced = true;
    log::write(log::Level::debug, log::Stream::err, "corvanta: first command " + command);
}

}

void Shell::handle_message(const platform::PageMessage& message, platform::EnvelopeFn envelope)
{
    auto holder = std::make_shared<ReplyHolder>(m_webviews, std::move(envelope));
    platform::ReplyFn reply = [holder](bool ok, std::string text) { holder->send(ok, text); };
    // Nothing thrown while handling a page's call may leave this function.
    try {
        admit_and_run(message, reply);
    } catch (const std::exception& error) {
        reply(false, error.what());
    }
}

void Shell::admit_and_run(const platform::PageMessage& message, const platform::ReplyFn& reply)
{
    // What the native side knows of the sender is checked before the page's
    // text is read at all.
    if (!message.own_scheme || message.load_token.empty())
        return reply(false, context::not_allowed_text(""));
    auto parsed = context::parse_bridge_message(message.json);
    if (!parsed)
        return reply(false, parsed.error().message);
    context::BridgeSender sender{message.view_label, message.load_token, message.own_scheme};
    if (auto admitted = context::admit_bridge_message(m_context.permissions, sender, *parsed); !admitted)
        return reply(false, admitted.error().message);
    trace_first_command(parsed->command);
    if (parsed->command.starts_with("plugin:")) {
        Json args = parsed->args.is_object() ? std::move(parsed->args) : Json::object();
        return run_plugin(message.view_label, parsed->command, args, reply);
    }
    if (!m_options.commands)
        return reply(false, "Command " + parsed->command + " not found");
    m_options.commands->invoke(message.view_label, parsed->command, std::move(parsed->args), reply);
}

void Shell::run_plugin(const std::string& label, const std::string& command, const Json& args, platform::ReplyFn reply)
{
    if (command.starts_with("plugin:window|"))
        return run_window_plugin(label, command, args, reply);
    if (command.starts_with("plugin:window-state|") || command == "plugin:path|join")
        return run_on_worker(command, args, reply);
    // The updater's calls are ordinary commands of the dispatcher (workers).
    if ((command.starts_with("plugin:updater|") || command == "plugin:resources|close") && m_options.commands)
        return m_options.commands->invoke(label, command, args, reply);
    if (command == "plugin:process|restart")
        return restart(reply);
    if (command == "plugin:webview|create_webview_window")
        return answer(reply, done(create_drop_zone(*this, args)));
    Status status = fail("Command " + command + " is not available");
    if (command.starts_with("plugin:event|"))
        status = run_event_plugin(label, command, args);
    else if (command == "plugin:opener|open_url")
        status = open_url(command, args);
    status ? reply(true, "null") : reply(false, status.error().message);
}

namespace {
std::atomic<bool> g_restart{false};
}

bool restart_requested() { return g_restart; }

// Saves and ends like quit_app; the program starts again once the loop ends.
void Shell::restart(platform::ReplyFn reply)
{
    g_restart = true;
    reply(true, "null");
    spawn([this] { quit_app(*this); });
}

Status Shell::run_event_plugin(const std::string& label, const std::string& command, const Json& args)
{
    std::string event = TRY(text_arg(args, "event", command));
    if (command == "plugin:event|listen")
        m_listeners.listen(label, event);
    else if (command == "plugin:event|unlisten")
        m_listeners.unlisten(label, event);
    else if (command == "plugin:event|emit")
        deliver(event, args.value("payload", Json()), std::nullopt);
    else if (command == "plugin:event|emit_to")
        deliver(event, args.value("payload", Json()), TRY(text_arg(args, "target", command)));
    else
        return fail("Command " + command + " is not available");
    return {};
}

Status Shell::open_url(const std::string& command, const Json& args) const
{
    std::string url = TRY(text_arg(args, "url", command));
    TRY_STATUS(context::check_open_url(m_context.permissions, url));
    g_app_info_launch_default_for_uri(url.c_str(), nullptr, nullptr);
    return {};
}

void Shell::run_window_plugin(const std::string& label, const std::string& command, const Json& args, platform::ReplyFn reply)
{
    std::string target = args.is_object() && args.contains("label") && args["label"].is_string() ? args["label"].get<std::string>() : label;
    for (const auto& [name, call] : window_calls)
        if (short_name(command) == name)
            return answer(reply, call(m_webviews, target, args));
    reply(false, "Command " + command + " is not available");
}


// The window-state commands wait for window queries, so they run on a worker.
void Shell::run_on_worker(const std::string& command, const Json& args, platform::ReplyFn reply)
{
    spawn([this, command, args, reply] { answer(reply, run_worker_plugin(command, args)); });
}

Result<Json> Shell::run_worker_plugin(const std::string& command, const Json& args)
{
    if (command == "plugin:path|join")
        return join_paths(args);
    auto flags = args.find("flags");
    if (flags == args.end() || !flags->is_number_unsigned() || flags->get<std::uint64_t>() > UINT32_MAX)
        return fail(ErrorKind::Invalid, "invalid args `flags` for command `" + short_name(command) + "`");
    if (command == "plugin:window-state|save_window_state")
        return done(save_window_state(*this, flags->get<std::uint32_t>()));
    if (command == "plugin:window-state|restore_state")
        return done(restore_state(*this, TRY(text_arg(args, "label", command)), flags->get<std::uint32_t>()));
    return fail("Command " + command + " is not available");
}

}
