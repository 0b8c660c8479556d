// Splitting the main window into main and history windows and joining them:
// the setting, the event, the tray and the main window's two layouts.
#include "app_windows/window_commands.hpp"

#include "app_windows/window_ops.hpp"
#include "app_windows/window_states.hpp"
#include "events/events.hpp"
#include "support/log.hpp"
#include "window-state/window_state.hpp"

namespace corvanta::app_windows {

namespace {

Status set_split_view(Shell& shell, bool value)
{
    // Saved first: if that fails, no window hears of a change and the tray stays as it was.
    TRY_STATUS(save_setting_value(shell, std::string(setting::isSplitView.name), value, std::nullopt));
    shell.emit(std::string(events::split_view_changed), value);
    shell.services().tray.rebuild();
    return {};
}

// The first key names the layout being left, the second the one being entered. A failure is only
// logged, so the split or join goes on.
void switch_main_window_layout(Shell& shell, const std::string& save_key, const std::string& restore_key)
{
    auto* states = shell.window_states();
    if (!states)
        return;
    if (auto switched = states->switch_layout(main_label, save_key, restore_key); !switched)
        log::err("Failed to change the size of the main window: " + switched.error().message);
}

bool is_single_panel_layout(const Shell& shell)
{
    return setting_is_true(shell, setting::isHistoryPanelVisibleOnly) || setting_is_true(shell, setting::isSavedClipsPanelVisibleOnly);
}

}

// Succeeds without any change when already split or in a single-panel layout. The lock spans the
// whole run, so no other task that takes it sees a half-made split.
Status split_windows(Shell& shell)
{
    std::lock_guard lock(shell.window_tasks_lock());
    if (is_split_view(shell) || is_single_panel_layout(shell))
        return {};
    TRY_STATUS(set_split_view(shell, true));
    switch_main_window_layout(shell, "main:joined", "main:split");
    auto opened = open_history_window(shell);
    if (opened) {
        save_open_windows(shell);
        return {};
    }
    // Without a history window the split is undone in reverse, layout first and then the setting.
    // The error from opening is returned, unless saving the setting fails too.
    switch_main_window_layout(shell, "main:split", "main:joined");
    TRY_STATUS(set_split_view(shell, false));
    return opened;
}

Status join_app_windows(Shell& shell)
{
    std::lock_guard lock(shell.window_tasks_lock());
    if (!is_split_view(shell))
        return {};
    TRY_STATUS(set_split_view(shell, false));
    bool history = shell.on_main([&]() -> Result<bool> { return shell.webviews().has_window(history_label); }).value_or(false);
    if (history) {
        // The geometry has to be taken while the window still exists, so this comes before
        // destroy.
        if (auto* states = shell.window_states())
            states->refresh(history_label, window_state::all_flags);
        TRY_STATUS(shell.on_main([&] { return shell.webviews().destroy(history_label); }));
    }
    TRY_STATUS(show_main_window(shell));
    switch_main_window_layout(shell, "main:split", "main:joined");
    return {};
}

// Lets the main thread ask for a join without waiting for the window lock itself.
void join_windows_task(Shell& shell)
{
    shell.spawn([&shell] {
        if (auto joined = join_app_windows(shell); !joined)
            log::err("Failed to join the windows: " + joined.error().message);
    });
}

}
