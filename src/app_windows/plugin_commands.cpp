#include "app_windows/plugin_commands.hpp"

#include "app_windows/drop_zones.hpp"
#include "app_windows/shell.hpp"
#include "app_windows/window_commands.hpp"
#include "context/bridge_rules.hpp"

namespace corvanta::app_windows {

namespace {

using Json = nlohmann::json;
using ShellFn = std::function<Shell*()>;
using commands::CommandEntry;
using commands::Reply;
using Text = commands::Arg<std::string>;
using OptText = commands::OptText;
constexpr commands::Form sync = commands::Form::Sync, async = commands::Form::Async;

// A row whose body needs the shell; before there is one the call is not
// available.
template<typename Call, typename... Params>
CommandEntry row(const ShellFn& shell, std::string_view name, commands::Form form, Call call, Params... params)
{
    auto body = [shell, name, call](auto&&... values) -> Reply {
        Shell* current = shell();
        if (!current)
            return Reply::reject("Command " + std::string(name) + " is not available");
        return commands::detail::to_reply(call(*current, values...));
    };
    return { name, form, commands::adapter(body, params...) };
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

using WindowCall = Result<Json> (*)(platform::Webviews&, const std::string&, const Json&);

Result<Json> done(Status status)
{
    if (!status)
        return std::unexpected(status.error());
    return Json(nullptr);
}

// The window plugin's calls act on the window the page names, else on the
// calling window. Main thread.
const std::pair<std::string_view, WindowCall> window_calls[] = {
    { "plugin:window|show", [](auto& w, const auto& l, const auto&) { return done(w.show(l)); } },
    { "plugin:window|set_focus", [](auto& w, const auto& l, const auto&) { return done(w.focus(l)); } },
    { "plugin:window|center", [](auto& w, const auto& l, const auto&) { return done(w.center(l)); } },
    { "plugin:window|internal_toggle_maximize", [](auto& w, const auto& l, const auto&) -> Result<Json> {
        return done(w.maximize(l, !TRY(w.is_maximized(l))));
    } },
    { "plugin:window|set_cursor_visible", [](auto& w, const auto& l, const auto& a) { return done(w.set_cursor_visible(l, flag(a, "value"))); } },
    { "plugin:window|minimize", [](auto& w, const auto& l, const auto&) { return done(w.minimize(l)); } },
    { "plugin:window|maximize", [](auto& w, const auto& l, const auto&) { return done(w.maximize(l, true)); } },
    { "plugin:window|unmaximize", [](auto& w, const auto& l, const auto&) { return done(w.maximize(l, false)); } },
    { "plugin:window|destroy", [](auto& w, const auto& l, const auto&) { return done(w.destroy(l)); } },
    { "plugin:window|start_dragging", [](auto& w, const auto& l, const auto&) { return done(w.start_dragging(l)); } },
    { "plugin:window|is_visible", [](auto& w, const auto& l, const auto&) -> Result<Json> { return Json(TRY(w.is_visible(l))); } },
    { "plugin:window|is_minimized", [](auto& w, const auto& l, const auto&) -> Result<Json> { return Json(TRY(w.is_minimized(l))); } },
    { "plugin:window|is_maximized", [](auto& w, const auto& l, const auto&) -> Result<Json> { return Json(TRY(w.is_maximized(l))); } },
    { "plugin:window|scale_factor", [](auto& w, const auto& l, const auto&) -> Result<Json> { return Json(TRY(w.scale_factor(l))); } },
    { "plugin:window|outer_position", [](auto& w, const auto& l, const auto&) -> Result<Json> {
        auto position = TRY(w.outer_position(l));
        return Json { { "x", position.x }, { "y", position.y } };
    } },
    { "plugin:window|set_position", [](auto& w, const auto& l, const auto& a) {
        return done(w.move(l, number(a, "position", "x"), number(a, "position", "y")));
    } },
    { "plugin:window|set_size", [](auto& w, const auto& l, const auto& a) {
        return done(w.resize(l, { number(a, "size", "width"), number(a, "size", "height") }));
    } },
    { "plugin:window|set_always_on_top", [](auto& w, const auto& l, const auto& a) {
        return done(w.set_always_on_top(l, flag(a, "alwaysOnTop") || flag(a, "value")));
    } },
};

void add_window_calls(std::vector<CommandEntry>& table, const ShellFn& shell)
{
    for (const auto& [name, call] : window_calls)
        table.push_back(row(shell, name, sync, [call](Shell& s, const std::string& caller, const OptText& label, const Json& args) {
            return call(s.webviews(), label.value_or(caller), args);
        }, commands::InjectWindow {}, commands::Arg<OptText> { "label" }, commands::AllArgs {}));
}

// Events from a page: listening is per window and ends when its page loads
// again; the payload goes on as JSON text.
void add_event_calls(std::vector<CommandEntry>& table, const ShellFn& shell)
{
    using Payload = commands::Arg<std::optional<Json>>;
    const commands::InjectWindow window {};
    auto payload_text = [](const std::optional<Json>& payload) { return payload ? context::json_text(*payload) : "null"; };
    table.insert(table.end(), {
        row(shell, "plugin:event|listen", sync, [](Shell& s, const std::string& label, const std::string& event) {
            s.listeners().listen(label, event);
            return Status {};
        }, window, Text { "event" }),
        row(shell, "plugin:event|unlisten", sync, [](Shell& s, const std::string& label, const std::string& event) {
            s.listeners().unlisten(label, event);
            return Status {};
        }, window, Text { "event" }),
        row(shell, "plugin:event|emit", sync, [payload_text](Shell& s, const std::string& event, const std::optional<Json>& payload) {
            s.emit_text(event, payload_text(payload));
            return Status {};
        }, Text { "event" }, Payload { "payload" }),
        row(shell, "plugin:event|emit_to", sync, [payload_text](Shell& s, const std::string& event, const std::string& target,
            const std::optional<Json>& payload) {
            s.emit_text(event, payload_text(payload), target);
            return Status {};
        }, Text { "event" }, Text { "target" }, Payload { "payload" }),
    });
}

// The window-state calls wait for window queries, so they run on a worker.
// Developer tools open on the calling window.
void add_state_process_and_webview_calls(std::vector<CommandEntry>& table, const ShellFn& shell)
{
    using Flags = commands::Arg<std::uint32_t>;
    table.insert(table.end(), {
        row(shell, "plugin:window-state|save_window_state", async, [](Shell& s, std::uint32_t flags) {
            return save_window_state(s, flags);
        }, Flags { "flags" }),
        row(shell, "plugin:window-state|restore_state", async, [](Shell& s, std::uint32_t flags, const std::string& label) {
            return restore_state(s, label, flags);
        }, Flags { "flags" }, Text { "label" }),
        row(shell, "plugin:webview|create_webview_window", sync, [](Shell& s, const Json& args) {
            return create_drop_zone(s, args);
        }, commands::AllArgs {}),
        row(shell, "plugin:webview|internal_toggle_devtools", sync, [](Shell& s, const std::string& label) {
            return s.webviews().toggle_devtools(label);
        }, commands::InjectWindow {}),
        row(shell, "plugin:process|restart", sync, [](Shell& s) {
            s.restart();
            return Status {};
        }),
    });
}

}

commands::CommandFamily shell_plugin_commands(std::function<Shell*()> shell)
{
    return [shell = std::move(shell)](std::vector<CommandEntry>& table) {
        add_window_calls(table, shell);
        add_event_calls(table, shell);
        add_state_process_and_webview_calls(table, shell);
    };
}

}
