/*
 * Shows, hides and toggles the main and history windows, opens them at start, and saves their
 * state before quitting. Hiding, toggling and opening at start hold window_tasks_lock() for their
 * whole run, and in the split view the record of open windows decides which ones come back.
 * app_ready ties the start together: the main page's first call opens the windows, and a
 * successful reply carries the constants and settings.
 */
#include "app_windows/window_commands.hpp"

#include "app_windows/window_ops.hpp"
#include "app_windows/window_states.hpp"
#include "context/bridge_rules.hpp"
#include "quick_paste/quick_paste.hpp"
#include "support/log.hpp"

namespace corvanta::app_windows {

namespace {

constexpr std::chrono::seconds prepare_after_ready{5};

// The caller holds the window lock. If hiding the history window fails, the main window is left as
// it is.
Status hide_all(Shell& shell)
{
    save_open_windows(shell);
    TRY_STATUS(hide_app_window(shell, history_label));
    return hide_app_window(shell, main_label);
}

// (false, false) in the record opens both, like a missing record.
std::pair<bool, bool> from_record(std::pair<bool, bool> record)
{
    // Each side opens if it was recorded or the other was not, so (true, false) stays (true,
    // false).
    auto [main, history] = record;
    return {main || !history, history || !main};
}

}

Status show_window(Shell& shell, const std::string& calling_label, const std::optional<std::string>& label)
{
    const std::string& target = label ? *label : calling_label;
    // Any label but the history window's, a drop zone's included, leads to the main window.
    if (target == history_label)
        return open_app_windows(shell, false, true);
    return open_app_windows(shell, true, false);
}

Status hide_window(Shell& shell, const std::string& calling_label)
{
    std::lock_guard lock(shell.window_tasks_lock());
    save_open_windows(shell);
    TRY_STATUS(hide_app_window(shell, calling_label));
    save_open_windows(shell);
    return {};
}

Status toggle_app_windows(Shell& shell, bool check_foreground)
{
    std::lock_guard lock(shell.window_tasks_lock());
    bool main = is_window_shown(shell, main_label);
    bool history = is_window_shown(shell, history_label);
    bool split = is_split_view(shell);
    // With something on screen the toggle hides it, unless check_foreground is set and neither
    // window is in front. Then the shown windows are opened again, or just the main one without a
    // split.
    if (main || history) {
        bool in_front = check_foreground && (is_window_foreground(shell, main_label) || is_window_foreground(shell, history_label));
        if (!check_foreground || in_front)
            return hide_all(shell);
        return split ? open_and_record(shell, main, history) : open_and_record(shell, true, false);
    }
    if (!split)
        return open_and_record(shell, true, false);
    auto [open_main, open_history] = from_record(last_open_windows(shell));
    return open_and_record(shell, open_main, open_history);
}

std::pair<bool, bool> windows_to_open_at_start(const Shell& shell)
{
    bool keep_closed = setting_is_true(shell, setting::isKeepMainWindowClosedOnRestartEnabled);
    if (!is_split_view(shell))
        return {!keep_closed, false};
    auto [main, history] = last_open_windows(shell);
    // The keep-closed setting affects the main window only. A record of (false, false) opens
    // nothing here, unlike in toggle_app_windows.
    return {!keep_closed && main, history};
}

void open_windows_at_start(Shell& shell)
{
    shell.spawn([&shell] {
        std::lock_guard lock(shell.window_tasks_lock());
        auto [main, history] = windows_to_open_at_start(shell);
        // A default Status is a success, so the main window opens when no history window was
        // wanted, but is skipped when opening history failed.
        Status opened;
        if (history)
            opened = open_history_window(shell);
        if (opened && main)
            opened = show_main_window(shell);
        if (!opened)
            log::err("Failed to open the windows: " + opened.error().message);
    });
}

void quit_app(Shell& shell)
{
    save_open_windows(shell);
    if (auto* states = shell.window_states())
        if (auto saved = states->save_all(window_state::all_flags); !saved)
            log::err("Failed to save window state: " + saved.error().message);
    shell.quit(0);
}

Result<std::string> app_ready(Shell& shell, const std::string& calling_label, const AppReadyHooks& hooks)
{
    if (!shell.webviews().has_window(main_label))
        return fail(ErrorKind::NotFound, "Main window not found");
    TRY_STATUS(ensure_main_window_size(shell));
    if (hooks.mark_started)
        hooks.mark_started();
    if (calling_label == main_label) {
        // Asked only for the main page, so another window's call cannot use up the one first time.
        // A later call, such as after a reload, registers the hotkeys again but opens no windows.
        if (shell.take_first_app_ready()) {
            hooks.open_windows_at_start ? hooks.open_windows_at_start(shell) : open_windows_at_start(shell);
            if (hooks.has_quickpaste_hotkey && hooks.has_quickpaste_hotkey())
                shell.quick_paste().spawn_prepare(prepare_after_ready);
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

Status save_window_state(Shell& shell, std::uint32_t flags)
{
    TRY_STATUS(check_state_flags(flags));
    auto* states = shell.window_states();
    return states ? states->save_all(flags) : Status();
}

Status restore_state(Shell& shell, const std::string& label, std::uint32_t flags)
{
    TRY_STATUS(check_state_flags(flags));
    auto* states = shell.window_states();
    // Without loaded states restoring is an error, while save_window_state treats the same case as
    // success.
    if (!states)
        return fail("Couldn't find window with label: " + label);
    return states->restore(label, flags);
}

}
