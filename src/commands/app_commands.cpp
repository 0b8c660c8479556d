#include "commands/dispatcher.hpp"
#include "commands/pending.hpp"
#include "commands/windows.hpp"
#include "models/other_records.hpp"
#include "services/protection/autostart.hpp"

namespace corvanta::commands {

namespace {

// The windows answer app_ready, show_window and hide_window; without them
// (tools, tests) the commands are not available.
std::vector<CommandEntry> window_commands(Services& services)
{
    const InjectWindow window {};
    auto windows = [&services]() { return services.windows.get(); };
    return {
        { "app_ready", Form::Sync, adapter([windows](const std::string& label) -> Reply {
            if (!windows())
                return not_available("app_ready");
            return detail::to_reply(windows()->app_ready(label));
        }, window) },
        { "show_window", Form::Async, adapter([windows](const std::string& label, const OptText& target) -> Reply {
            if (!windows())
                return not_available("show_window");
            return detail::to_reply(windows()->show_window(label, target));
        }, window, Arg<OptText> { "label" }) },
        { "hide_window", Form::Async, adapter([windows](const std::string& label) -> Reply {
            if (!windows())
                return not_available("hide_window");
            return detail::to_reply(windows()->hide_window(label));
        }, window) },
    };
}

}

void add_app_commands(std::vector<CommandEntry>& table, Services& services)
{
    const Form sync = Form::Sync, async = Form::Async;
    const InjectWindow window {};
    using Text = Arg<std::string>;
    // The accessibility permission exists only on another desktop; these
    // answer as the front end expects everywhere else.
    auto accessibility = adapter([] {});
    table.insert(table.end(), {
        pending("quit_app", sync),
        pending("toggle_windows", async),
        pending("split_windows", async),
        pending("join_windows", async),
        pending("open_quickpaste_window", async, Text { "title" }),
        pending("quickpaste_hide_paste_close", async, Text { "historyId" }),
        pending("quickpaste_page_started", sync),
        pending("is_quickpaste_open", sync),
        { "check_osx_accessibility_preferences", sync, adapter([] { return true; }) },
        { "ask_osx_accessibility", sync, accessibility },
        { "open_osx_accessibility_preferences", sync, accessibility },
        { "autostart", sync, adapter([](bool enabled) {
            return protection::autostart(enabled ? protection::AutostartChange::Enable : protection::AutostartChange::Disable);
        }, Arg<bool> { "enabled" }) },
        { "is_autostart_enabled", sync, adapter([] { return protection::is_autostart_enabled(); }) },
    });
    for (auto& entry : window_commands(services))
        table.push_back(std::move(entry));
}

}
