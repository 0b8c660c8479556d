#include "app_windows/window_commands.hpp"

#include "app_windows/window_ops.hpp"
#include "context/bridge_rules.hpp"

namespace corvanta::app_windows {

Status show_window(Shell& shell, const std::string& calling_label, const std::optional<std::string>& label)
{
    const std::string& target = label ? *label : calling_label;
    if (target == history_label)
        return open_app_windows(shell, false, true);
    return open_app_windows(shell, true, false);
}

Status hide_window(Shell& shell, const std::string& calling_label)
{
    std::lock_guard lock(shell.window_tasks_lock());
    return hide_app_window(shell, calling_label);
}

Result<std::string> app_ready(Shell& shell, const std::string& calling_label, const AppReadyHooks& hooks)
{
    if (!shell.webviews().has_window(main_label))
        return fail(ErrorKind::NotFound, "Main window not found");
    if (hooks.mark_started)
        hooks.mark_started();
    if (calling_label == main_label) {
        if (shell.take_first_app_ready()) {
            if (hooks.open_windows_at_start)
                hooks.open_windows_at_start(shell);
            else
                open_windows_task(shell, true, false);
        }
        if (hooks.register_hotkeys)
            hooks.register_hotkeys(shell);
    }
    std::optional<nlohmann::json> constants = hooks.constants ? hooks.constants() : std::nullopt;
    if (!constants)
        return fail("APP_CONSTANTS not initialized");
    nlohmann::json reply = {
        {"permissionstrusted", true},
        {"constants", *constants},
        {"settings", hooks.settings ? hooks.settings() : nlohmann::json::object()},
    };
    return context::json_text(reply);
}

}
