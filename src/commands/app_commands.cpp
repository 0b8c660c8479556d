/*
 * Adds to the command table the calls that steer the windows, the autostart setting and the fixed
 * accessibility answers. A window row starts as a lambda on Windows; on_windows wraps it with the
 * check that windows exist, and adapter then reads its arguments and makes the reply. The closures
 * hold the Services by reference, so that object must outlive the table.
 */
#include "commands/dispatcher.hpp"
#include "commands/windows.hpp"
#include "models/other_records.hpp"
#include "services/protection/autostart.hpp"

namespace corvanta::commands {

namespace {

// Runs `call` on the windows; without them (tools, tests) the command is
// not available. The answer keeps the call's type for the pages' map.
// The answer type of a windows call: void becomes Status, a plain value a Result.
template<typename Out>
struct WindowsAnswer {
    using Type = Result<Out>;
};
// A call that returns nothing still needs a type that can carry the "not available" failure.
// Status does that, and its success reaches the page as null.
template<>
struct WindowsAnswer<void> {
    using Type = Status;
};
// A call that already returns a Result keeps it. The general case would wrap it a second time, and
// to_reply unwraps only one layer.
template<typename T>
struct WindowsAnswer<Result<T>> {
    using Type = Result<T>;
};

template<typename Call>
auto on_windows(Services& services, std::string_view name, Call call)
{
    // The name is held as a view, so its text must live as long as the row; the string literals
    // passed below do.
    return [&services, name, call](auto&&... args) {
        using Out = decltype(call(std::declval<Windows&>(), args...));
        using Answer = typename WindowsAnswer<Out>::Type;
        // Looked up on each call and not when the row is made, so windows put into the services
        // later are still found.
        auto windows = services.windows;
        if (!windows)
            return Answer(fail(not_available(name).value));
        // A void call has no value to build the answer from, so it runs first and an empty Status
        // then stands for success.
        if constexpr (std::is_void_v<Out>) {
            call(*windows, args...);
            return Answer {};
        } else {
            return Answer(call(*windows, args...));
        }
    };
}

std::vector<CommandEntry> window_commands(Services& services)
{
    const Form sync = Form::Sync, async = Form::Async;
    const InjectWindow window {};
    using Text = Arg<std::string>;
    // The params must follow the order of the lambda's parameters after Windows&, because the
    // adapter passes the values on by position.
    auto row = [&services](std::string_view name, Form form, auto call, auto... params) {
        return CommandEntry { name, form, adapter(on_windows(services, name, call), params...) };
    };
    return {
        row("app_ready", sync, [](Windows& w, const std::string& label) { return w.app_ready(label); }, window),
        row("show_window", async, [](Windows& w, const std::string& label, const OptText& target) {
            // Two labels meet here: the first is the calling window's own, the second the optional
            // "label" argument, which is empty when the page leaves it out.
            return w.show_window(label, target);
        }, window, Arg<OptText> { "label" }),
        row("hide_window", async, [](Windows& w, const std::string& label) { return w.hide_window(label); }, window),
        row("toggle_windows", async, [](Windows& w) { return w.toggle_windows(true); }),
        row("split_windows", async, [](Windows& w) { return w.split_windows(); }),
        row("join_windows", async, [](Windows& w) { return w.join_windows(); }),
        row("quit_app", sync, [](Windows& w) { w.quit_app(); }),
        row("open_quickpaste_window", async, [](Windows& w, const std::string& title) {
            return w.open_quickpaste_window(title);
        }, Text { "title" }),
        row("quickpaste_hide_paste_close", async, [](Windows& w, const std::string& history_id) {
            return w.quickpaste_hide_paste_close(history_id);
        }, Text { "historyId" }),
        row("quickpaste_page_started", sync, [](Windows& w) { w.quickpaste_page_started(); }),
        row("is_quickpaste_open", sync, [](Windows& w) { return w.is_quickpaste_open(); }),
    };
}

}

void add_app_commands(std::vector<CommandEntry>& table, Services& services)
{
    const Form sync = Form::Sync;
    // The accessibility permission exists only on another desktop; these
    // answer as the front end expects everywhere else.
    auto accessibility = adapter([] {});
    table.insert(table.end(), {
        { "check_osx_accessibility_preferences", sync, adapter([] { return true; }) },
        { "ask_osx_accessibility", sync, accessibility },
        { "open_osx_accessibility_preferences", sync, accessibility },
        { "autostart", sync, adapter([](bool enabled) {
            // A call without "enabled" is rejected by the adapter before this body runs, so a
            // missing argument is not taken for Disable.
            return protection::autostart(enabled ? protection::AutostartChange::Enable : protection::AutostartChange::Disable);
        }, Arg<bool> { "enabled" }) },
        { "is_autostart_enabled", sync, adapter([] { return protection::is_autostart_enabled(); }) },
    });
    // The returned vector lives until the loop ends, so its rows can be moved out; those in the
    // initializer list above can only be copied.
    for (auto& entry : window_commands(services))
        table.push_back(std::move(entry));
}

}
