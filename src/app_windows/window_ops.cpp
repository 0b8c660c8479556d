/*
 * Builds, shows, hides and sizes the main and history windows, and records which of them are open.
 * Window calls are handed to the main thread through on_main, which gives their result back; a
 * function may make several such trips, and the window can change between them. Settings pick the
 * main window's minimum size and decide whether open_app_windows may open the history window. That
 * function holds the window-tasks lock while it shows the windows and then records them.
 */
#include "app_windows/window_ops.hpp"

#include "events/events.hpp"
#include "support/log.hpp"

namespace corvanta::app_windows {

namespace {

constexpr platform::Size history_window_min_size{300, 400};
constexpr platform::Size history_window_max_size{700, 2200};

bool window_exists(Shell& shell, const std::string& label)
{
    return shell.on_main([&]() -> Result<bool> { return shell.webviews().has_window(label); }).value_or(false);
}

void emit_window_event(Shell& shell, std::string_view payload)
{
    shell.emit(std::string(events::window_events), std::string(payload));
}

// Undecorated, transparent and hidden until shown: the pages draw their own
// title bars.
platform::WindowOptions page_window(Shell& shell, const char* label, const char* page, const char* title, platform::Size size)
{
    platform::WindowOptions options;
    options.label = label;
    options.url = shell.page_url(page);
    options.title = title;
    options.size = size;
    options.visible = false;
    options.decorations = false;
    options.transparent = true;
    return options;
}

// The window is left hidden for open_history_window to bring forward. A failure to drop the
// decorations is ignored, while a failed creation is returned.
Status build_history_window(Shell& shell)
{
    return shell.on_main([&]() -> Status {
        // The remembered geometry is restored over this size when there is one.
        auto options = page_window(shell, history_label, "history-index", "Corvanta History", {400, 730});
        options.min_size = history_window_min_size;
        options.max_size = history_window_max_size;
        TRY_STATUS(shell.create_window(options));
        (void)shell.webviews().set_decorations(history_label, false);
        return {};
    });
}

// The logical inner size, or none while minimized, maximized or fullscreen.
Result<std::optional<std::pair<double, double>>> logical_inner_size_if_normal(Shell& shell)
{
    // All queries run in one trip to the main thread. A failed state query counts as normal, while
    // a failed size or scale query is returned. Physical pixels are divided by the scale: 1440
    // wide at scale 2 gives 720.
    return shell.on_main([&]() -> Result<std::optional<std::pair<double, double>>> {
        auto& webviews = shell.webviews();
        if (webviews.is_minimized(main_label).value_or(false) || webviews.is_maximized(main_label).value_or(false)
            || webviews.is_fullscreen(main_label).value_or(false))
            return std::nullopt;
        auto size = TRY(webviews.inner_size(main_label));
        double scale = TRY(webviews.scale_factor(main_label));
        return std::pair(size.width / scale, size.height / scale);
    });
}

// The one-unit slack absorbs fractions left by the division by the scale: with a minimum width of
// 720, 719.4 passes and 718.9 is under. One short side is enough.
bool under_minimum(std::pair<double, double> size, platform::Size minimum)
{
    return size.first < minimum.width - 1 || size.second < minimum.height - 1;
}

}

platform::Size main_window_min_size_for(bool history_panel_only, bool small_window_allowed)
{
    if (!history_panel_only)
        return main_window_min_size;
    return small_window_allowed ? platform::Size{300, 400} : platform::Size{310, 620};
}

platform::Size current_main_window_min_size(const Shell& shell)
{
    return main_window_min_size_for(setting_is_true(shell, setting::isHistoryPanelVisibleOnly), setting_is_true(shell, setting::isSmallWindowAllowed));
}

Status create_main_window(Shell& shell, std::optional<platform::Size> min_size)
{
    platform::Size minimum = min_size.value_or(current_main_window_min_size(shell));
    return shell.on_main([&]() -> Status {
        auto options = page_window(shell, main_label, "index.html", "Corvanta", main_window_size);
        options.min_size = minimum;
        auto& webviews = shell.webviews();
        TRY_STATUS(shell.create_window(options));
        TRY_STATUS(webviews.set_title(main_label, "Corvanta"));
        TRY_STATUS(webviews.set_decorations(main_label, false));
        return webviews.hide(main_label);
    });
}

Status ensure_main_window_size(Shell& shell)
{
    auto size = TRY(logical_inner_size_if_normal(shell));
    // Either side too short resets both: with a 720 x 620 minimum, 1100 x 500 and 600 x 900 both
    // become 1100 x 730. A minimized, maximized or fullscreen window is left alone.
    if (!size || !under_minimum(*size, current_main_window_min_size(shell)))
        return {};
    return shell.on_main([&] { return shell.webviews().resize(main_label, main_window_size); });
}

Status apply_main_window_min_size(Shell& shell, const std::string& setting_name)
{
    // The history-panel setting counts only while small windows are allowed. Otherwise writing it
    // leaves the minimum as it was.
    bool applies = setting_name == setting::isSmallWindowAllowed.name
        || (setting_name == setting::isHistoryPanelVisibleOnly.name && setting_is_true(shell, setting::isSmallWindowAllowed));
    if (!window_exists(shell, main_label) || !applies)
        return {};
    platform::Size minimum = current_main_window_min_size(shell);
    TRY_STATUS(shell.on_main([&] { return shell.webviews().set_min_size(main_label, minimum); }));
    auto size = TRY(logical_inner_size_if_normal(shell));
    if (!size || !under_minimum(*size, minimum))
        return {};
    // Only a short side grows, and both are rounded to whole units: 650.4 x 700.6 under a minimum
    // of 720 x 620 becomes 720 x 701.
    platform::Size grown{int(std::max(size->first, double(minimum.width)) + 0.5), int(std::max(size->second, double(minimum.height)) + 0.5)};
    return shell.on_main([&] { return shell.webviews().resize(main_label, grown); });
}

Status bring_forward(Shell& shell, const std::string& label)
{
    return shell.on_main([&]() -> Status {
        auto& webviews = shell.webviews();
        TRY_STATUS(webviews.show(label));
        TRY_STATUS(webviews.unminimize(label));
        return webviews.focus(label);
    });
}

Status show_main_window(Shell& shell)
{
    if (!window_exists(shell, main_label))
        return fail(ErrorKind::NotFound, "Main window not found");
    TRY_STATUS(bring_forward(shell, main_label));
    emit_window_event(shell, events::main_window_show);
    return {};
}

Status open_history_window(Shell& shell)
{
    if (!window_exists(shell, history_label))
        TRY_STATUS(build_history_window(shell));
    return bring_forward(shell, history_label);
}

Status hide_app_window(Shell& shell, const std::string& label)
{
    if (!window_exists(shell, label))
        return {};
    TRY_STATUS(shell.on_main([&]() -> Status { return shell.webviews().hide(label); }));
    if (label == main_label)
        emit_window_event(shell, events::main_window_hide);
    return {};
}

bool is_window_shown(Shell& shell, const std::string& label)
{
    return shell.on_main([&]() -> Result<bool> {
        auto& webviews = shell.webviews();
        // The existence check comes first, so the other queries run only for a window that exists.
        // A failed visibility query reads as hidden, a failed minimized query as not minimized.
        return webviews.has_window(label) && webviews.is_visible(label).value_or(false) && !webviews.is_minimized(label).value_or(false);
    }).value_or(false);
}

bool is_window_foreground(Shell& shell, const std::string& label)
{
    return shell.on_main([&] { return shell.webviews().is_foreground(label); }).value_or(false);
}

bool setting_is_true(const Shell& shell, const models::SettingKey<bool>& key)
{
    auto row = shell.services().settings.find(key.name);
    // A row without a boolean value counts like a missing row: both give the key's fallback.
    return row && row->value_bool ? *row->value_bool : key.fallback;
}

bool is_split_view(const Shell& shell) { return setting_is_true(shell, setting::isSplitView); }

std::pair<bool, bool> last_open_windows(const Shell& shell)
{
    auto row = shell.services().settings.find(setting::lastOpenWindows.name);
    auto text = row ? row->value_text : std::nullopt;
    if (!text)
        return {true, true};
    bool main = false;
    bool history = false;
    // Pieces are compared whole, without trimming: "main,history" gives both, while "main,
    // history" gives only main because of the space. Unknown pieces are skipped. At the last piece
    // comma is npos, and substr then takes the rest.
    std::string_view rest = *text;
    while (true) {
        auto comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        main = main || piece == main_label;
        history = history || piece == history_label;
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return {main, history};
}

void save_open_windows(Shell& shell)
{
    bool main_open = is_window_shown(shell, main_label);
    bool history_open = is_window_shown(shell, history_label);
    // Nothing is recorded while both windows are hidden, so the last set that was open survives
    // for the next opening.
    if (!is_split_view(shell) || (!main_open && !history_open))
        return;
    // A missing record reads as both open, so having both windows open writes nothing in that
    // case.
    if (last_open_windows(shell) == std::pair(main_open, history_open))
        return;
    std::string text = main_open && history_open ? "main,history" : main_open ? "main" : "history";
    if (auto saved = save_setting_value(shell, std::string(setting::lastOpenWindows.name), std::nullopt, text); !saved)
        log::err(saved.error().message);
}

Status save_setting_value(Shell& shell, const std::string& name, std::optional<bool> value_bool, std::optional<std::string> value_text)
{
    models::Setting row { name, std::move(value_text), value_bool, std::nullopt };
    if (auto written = shell.services().settings.save(std::span(&row, 1)); !written)
        return fail("Failed to save " + name + ": " + written.error().message);
    return {};
}

Status open_and_record(Shell& shell, bool show_main, bool show_history)
{
    if (show_history)
        TRY_STATUS(open_history_window(shell));
    if (show_main)
        TRY_STATUS(show_main_window(shell));
    // The record is taken from what is shown now, not from the arguments: in split view, opening
    // main while history is already visible records both. A failure above skips it, though a
    // history window opened first stays open.
    save_open_windows(shell);
    return {};
}

Status open_app_windows_locked(Shell& shell, bool show_main, bool show_history)
{
    // Outside split view the arguments are ignored and the main window opens, even for false and
    // false.
    if (!is_split_view(shell))
        return open_and_record(shell, true, false);
    return open_and_record(shell, show_main, show_history);
}

Status open_app_windows(Shell& shell, bool show_main, bool show_history)
{
    // Held through opening and recording, so tasks that take this lock do not interleave. A caller
    // that already holds it uses open_app_windows_locked.
    std::lock_guard lock(shell.window_tasks_lock());
    return open_app_windows_locked(shell, show_main, show_history);
}

void open_windows_task(Shell& shell, bool show_main, bool show_history)
{
    // The task keeps a reference to the shell, which must outlive it; the two choices are copied.
    shell.spawn([&shell, show_main, show_history] {
        if (auto opened = open_app_windows(shell, show_main, show_history); !opened)
            log::err("Failed to open the windows: " + opened.error().message);
    });
}

}
