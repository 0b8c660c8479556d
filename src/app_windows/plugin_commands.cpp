/*
 * Builds the command rows through which pages drive windows, events, window state, webviews and
 * the process. row wraps a body so that the shell is looked up when the call arrives, and
 * window_row adds the choice of window on top of it. Three functions append their group of rows,
 * and shell_plugin_commands bundles them into one callable that fills a table. Each row only
 * states its access level; the bodies do not check it.
 */
#include "app_windows/plugin_commands.hpp"

#include "app_windows/drop_zones.hpp"
#include "app_windows/shell.hpp"
#include "app_windows/window_commands.hpp"
#include "context/bridge_rules.hpp"
#include "models/other_records.hpp"

namespace corvanta::app_windows {

namespace {

using Json = nlohmann::json;
using ShellFn = std::function<Shell*()>;
using commands::Access;
using commands::CommandEntry;
using commands::Reply;
using Text = commands::Arg<std::string>;
using OptText = commands::OptText;
using OptBool = commands::Arg<commands::OptBool>;
constexpr commands::Form sync = commands::Form::Sync, async = commands::Form::Async;
constexpr Access main_and_history = Access::MainAndHistory, also_quickpaste = Access::AlsoQuickPaste;

// The answer of a call made while there is no shell, in the call's own type.
template<typename Out>
Out not_available(std::string_view name)
{
    std::string text = "Command " + std::string(name) + " is not available";
    // The two kinds of answer are built differently: a ReplyAs wraps a rejected Reply, anything
    // else converts from fail. With if constexpr, only the branch that fits Out is instantiated.
    if constexpr (commands::detail::IsReplyAs<Out>::value)
        return Out { Reply::reject(std::move(text)) };
    else
        return fail(std::move(text));
}

// A row whose body needs the shell; before there is one the call is not
// available. The answer keeps the call's type, for the pages' map.
template<typename Call, typename... Params>
CommandEntry row(const ShellFn& shell, std::string_view name, commands::Form form, Access access, Call call, Params... params)
{
    // Everything is captured by value because the row outlives the function that builds it.
    auto body = [shell, name, call](const auto&... values) {
        using Out = decltype(call(std::declval<Shell&>(), values...));
        // Asked on each call rather than once, so the table can be filled before a shell exists
        // and its rows start working when one does.
        Shell* current = shell();
        if (!current)
            return not_available<Out>(name);
        return call(*current, values...);
    };
    // The parameter descriptors line up, in order, with the body's arguments after the shell.
    // Adding an argument to a body means adding its descriptor at the same place.
    return { name, form, commands::adapter(body, params...), access };
}

// A call of the window plugin: it acts on the window the page names, else on
// the calling window. Main thread.
template<typename Call, typename... Params>
CommandEntry window_row(const ShellFn& shell, std::string_view name, Access access, Call call, Params... params)
{
    // A call from window A with label B acts on B; without a label it acts on A.
    auto on_window = [call](Shell& s, const std::string& caller, const OptText& label, const auto&... values) {
        return call(s.webviews(), label.value_or(caller), values...);
    };
    // The calling window and the optional label always come first, so the params of a row describe
    // only what follows the label in its lambda.
    return row(shell, name, sync, access, on_window, commands::InjectWindow {}, commands::Arg<OptText> { "label" }, params...);
}

using Webviews = platform::Webviews;
using Label = const std::string&;

void add_window_calls(std::vector<CommandEntry>& table, const ShellFn& shell)
{
    // These rows are all synchronous, as window_row fixes the form. They are open to
    // main_and_history, except destroy, which uses also_quickpaste.
    table.insert(table.end(), {
        window_row(shell, "plugin:window|show", main_and_history, [](Webviews& w, Label l) { return w.show(l); }),
        window_row(shell, "plugin:window|set_focus", main_and_history, [](Webviews& w, Label l) { return w.focus(l); }),
        window_row(shell, "plugin:window|center", main_and_history, [](Webviews& w, Label l) { return w.center(l); }),
        window_row(shell, "plugin:window|internal_toggle_maximize", main_and_history, [](Webviews& w, Label l) -> Status {
            // Reads the current state and asks for the opposite. If the query fails, TRY returns
            // its error and the window is left as it is.
            return w.maximize(l, !TRY(w.is_maximized(l)));
        }),
        window_row(shell, "plugin:window|set_cursor_visible", main_and_history, [](Webviews& w, Label l, bool visible) {
            return w.set_cursor_visible(l, visible);
        }, commands::Arg<bool> { "value" }),
        window_row(shell, "plugin:window|minimize", main_and_history, [](Webviews& w, Label l) { return w.minimize(l); }),
        window_row(shell, "plugin:window|maximize", main_and_history, [](Webviews& w, Label l) { return w.maximize(l, true); }),
        window_row(shell, "plugin:window|unmaximize", main_and_history, [](Webviews& w, Label l) { return w.maximize(l, false); }),
        window_row(shell, "plugin:window|destroy", also_quickpaste, [](Webviews& w, Label l) { return w.destroy(l); }),
        window_row(shell, "plugin:window|start_dragging", main_and_history, [](Webviews& w, Label l) { return w.start_dragging(l); }),
        window_row(shell, "plugin:window|is_visible", main_and_history, [](Webviews& w, Label l) { return w.is_visible(l); }),
        window_row(shell, "plugin:window|is_minimized", main_and_history, [](Webviews& w, Label l) { return w.is_minimized(l); }),
        window_row(shell, "plugin:window|is_maximized", main_and_history, [](Webviews& w, Label l) { return w.is_maximized(l); }),
        window_row(shell, "plugin:window|scale_factor", main_and_history, [](Webviews& w, Label l) {
            return commands::reply_as_json<double>(w.scale_factor(l));
        }),
        window_row(shell, "plugin:window|outer_position", main_and_history, [](Webviews& w, Label l) -> Result<models::WindowPosition> {
            // The platform's position is copied into the models type, the same record that
            // set_position accepts, so a page can hand back what it got here.
            auto position = TRY(w.outer_position(l));
            return models::WindowPosition { position.x, position.y };
        }),
        window_row(shell, "plugin:window|set_position", main_and_history, [](Webviews& w, Label l, const models::WindowPosition& to) {
            return w.move(l, to.x, to.y);
        }, commands::Arg<models::WindowPosition> { "position" }),
        window_row(shell, "plugin:window|set_size", main_and_history, [](Webviews& w, Label l, const models::WindowSize& size) {
            return w.resize(l, { size.width, size.height });
        }, commands::Arg<models::WindowSize> { "size" }),
        // Either key turns it on.
        window_row(shell, "plugin:window|set_always_on_top", main_and_history, [](Webviews& w, Label l, const std::optional<bool>& on_top,
            const std::optional<bool>& value) {
            // An absent key counts as false: alwaysOnTop false with value true turns it on, and a
            // call with neither key turns it off.
            return w.set_always_on_top(l, on_top.value_or(false) || value.value_or(false));
        }, OptBool { "alwaysOnTop" }, OptBool { "value" }),
    });
}

// Events from a page: listening is per window and ends when its page loads
// again; the payload goes on as JSON text.
void add_event_calls(std::vector<CommandEntry>& table, const ShellFn& shell)
{
    using Payload = commands::Arg<std::optional<Json>>;
    const commands::InjectWindow window {};
    // An absent payload becomes the text "null", so what goes out is still valid JSON. The emit
    // rows each keep a copy of this helper.
    auto payload_text = [](const std::optional<Json>& payload) { return payload ? context::json_text(*payload) : "null"; };
    table.insert(table.end(), {
        row(shell, "plugin:event|listen", sync, also_quickpaste, [](Shell& s, const std::string& label, const std::string& event) {
            // The label is injected as the calling window and is not a page argument, so a page
            // subscribes only itself.
            s.listeners().listen(label, event);
            return Status {};
        }, window, Text { "event" }),
        row(shell, "plugin:event|unlisten", sync, also_quickpaste, [](Shell& s, const std::string& label, const std::string& event) {
            // Takes the same injected label as listen, so a page cannot end another window's
            // subscription.
            s.listeners().unlisten(label, event);
            return Status {};
        }, window, Text { "event" }),
        row(shell, "plugin:event|emit", sync, also_quickpaste, [payload_text](Shell& s, const std::string& event, const std::optional<Json>& payload) {
            // No target is passed here, in contrast to emit_to below, which hands on the label the
            // page names.
            s.emit_text(event, payload_text(payload));
            return Status {};
        }, Text { "event" }, Payload { "payload" }),
        row(shell, "plugin:event|emit_to", sync, also_quickpaste, [payload_text](Shell& s, const std::string& event, const std::string& target,
            const std::optional<Json>& payload) {
            s.emit_text(event, payload_text(payload), target);
            return Status {};
        }, Text { "event" }, Text { "target" }, Payload { "payload" }),
    });
}

// The window-state calls wait for window queries, so they run on a worker;
// no page is granted them. Developer tools open on the calling window.
void add_state_process_and_webview_calls(std::vector<CommandEntry>& table, const ShellFn& shell)
{
    using Flags = commands::Arg<std::uint32_t>;
    table.insert(table.end(), {
        row(shell, "plugin:window-state|save_window_state", async, Access::NoPage, [](Shell& s, std::uint32_t flags) {
            // Runs off the main thread, which stays free to answer the window queries this call
            // waits for; run there, it would wait for itself.
            return save_window_state(s, flags);
        }, Flags { "flags" }),
        row(shell, "plugin:window-state|restore_state", async, Access::NoPage, [](Shell& s, std::uint32_t flags, const std::string& label) {
            // The descriptors below give flags first and label second, while restore_state takes
            // the label first. The swap here is deliberate order, not a slip to tidy away.
            return restore_state(s, label, flags);
        }, Flags { "flags" }, Text { "label" }),
        row(shell, "plugin:webview|create_webview_window", sync, main_and_history, [](Shell& s, const Json& options) {
            // The options arrive as raw JSON. create_drop_zone does the checking and refuses every
            // label but the two drop zones.
            return create_drop_zone(s, options);
        }, commands::Arg<commands::AnyJson> { "options" }),
        row(shell, "plugin:webview|internal_toggle_devtools", sync, also_quickpaste, [](Shell& s, const std::string& label) {
            return s.webviews().toggle_devtools(label);
        }, commands::InjectWindow {}),
        row(shell, "plugin:process|restart", sync, also_quickpaste, [](Shell& s) {
            // Only raises the restart flag and queues the quit, so the call returns at once and
            // its answer can still be delivered.
            s.restart();
            return Status {};
        }),
    });
}

}

commands::CommandFamily shell_plugin_commands(std::function<Shell*()> shell)
{
    // The callable owns the shell function and each row copies it, so nothing here depends on the
    // caller's object staying alive.
    return [shell = std::move(shell)](std::vector<CommandEntry>& table) {
        add_window_calls(table, shell);
        add_event_calls(table, shell);
        add_state_process_and_webview_calls(table, shell);
    };
}

}
