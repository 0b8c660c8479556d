#include "commands/dispatcher.hpp"
#include "commands/pending.hpp"
#include "models/other_records.hpp"
#include "services/protection/autostart.hpp"

namespace corvanta::commands {

void add_app_commands(std::vector<CommandEntry>& table)
{
    const Form sync = Form::Sync, async = Form::Async;
    const InjectApp app {};
    const InjectWindow window {};
    using Text = Arg<std::string>;
    // The accessibility permission exists only on another desktop; these
    // answer as the front end expects everywhere else.
    auto accessibility = adapter([] {});
    table.insert(table.end(), {
        pending("app_ready", sync, app, window),
        pending("quit_app", sync, app),
        pending("show_window", async, window, Arg<OptText> { "label" }),
        pending("hide_window", async, window),
        pending("toggle_windows", async, app),
        pending("split_windows", async, app),
        pending("join_windows", async, app),
        pending("open_quickpaste_window", async, app, Text { "title" }),
        pending("quickpaste_hide_paste_close", async, app, Text { "historyId" }),
        pending("quickpaste_page_started", sync),
        pending("is_quickpaste_open", sync),
        pending("build_system_menu", sync, app),
        pending("set_icon", sync, app, Text { "name" }, Arg<bool> { "isDark" }),
        pending("update_left_click_tray_env", sync, app, Arg<bool> { "isToggleEnabled" }, Arg<bool> { "isDisabled" }),
        pending("get_hotkeys", async, app),
        pending("set_hotkey", async, app, Text { "action" }, Arg<models::RecordedKeys> { "keys" }),
        pending("clear_hotkey", async, app, Text { "action" }),
        pending("start_recording_hotkey", async, window),
        pending("stop_recording_hotkey", async, window),
        { "check_osx_accessibility_preferences", sync, adapter([] { return true; }) },
        { "ask_osx_accessibility", sync, accessibility },
        { "open_osx_accessibility_preferences", sync, accessibility },
        { "autostart", sync, adapter([](AppHandle*, bool enabled) {
            return protection::autostart(enabled ? protection::AutostartChange::Enable : protection::AutostartChange::Disable);
        }, app, Arg<bool> { "enabled" }) },
        { "is_autostart_enabled", sync, adapter([](AppHandle*) { return protection::is_autostart_enabled(); }, app) },
    });
}

}
