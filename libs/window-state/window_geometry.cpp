/*
 * Reads a live window into a partial update for the cache and applies a cached entry back to the
 * window. The flags choose which parts are recorded or set, and a failing window call ends the
 * operation through TRY. Restoring runs in a fixed order: size, position, maximized, fullscreen. A
 * layout switch first refreshes the entry, swaps it in the cache and then restores; it and the
 * saving of all windows end by writing the file.
 */
#include "window-state/window_geometry.hpp"

#include "window-state/state_file.hpp"

#include <algorithm>

namespace corvanta::window_state {

namespace {

Result<std::optional<std::pair<double, double>>> logical_size(WindowAccess& window)
{
    // 1500 x 900 physical pixels at scale 1.5 give 1000 x 600 logical ones. A side below its
    // usable minimum gives none, so the remembered size survives.
    PhysicalSize size = TRY(window.inner_size());
    double scale = TRY(window.scale_factor());
    std::pair<double, double> logical{size.width / scale, size.height / scale};
    if (logical.first >= min_usable_width && logical.second >= min_usable_height)
        return logical;
    return std::nullopt;
}

// At least 100 scaled pixels of the width and 20 of a 40-pixel strip at the
// top lie on one of the monitors.
bool position_on_monitors(std::pair<double, double> position, double width, const std::vector<Monitor>& monitors)
{
    auto [x, y] = position;
    return std::ranges::any_of(monitors, [&](const Monitor& monitor) {
        // The logical width is scaled by each monitor in turn. On a 1920-wide monitor at x 0 and
        // scale 1, a window at x 1850 and 800 wide overlaps by 1920 - 1850 = 70, which is under
        // 100 and fails.
        double s = monitor.scale;
        double across = std::min(x + width * s, double(monitor.x) + monitor.width) - std::max(x, double(monitor.x));
        double down = std::min(y + 40 * s, double(monitor.y) + monitor.height) - std::max(y, double(monitor.y));
        return across >= 100 * s && down >= 20 * s;
    });
}

Status place_off_screen_window(WindowAccess& window, const WindowState& state, std::uint32_t flags)
{
    auto monitor = TRY(window.current_monitor());
    if ((flags & flag_size) && state.usable_size() && monitor) {
        // A 3840-wide monitor at scale 2 allows 3840 / 2 * 0.9 = 1728 logical pixels; only a side
        // above its limit shrinks.
        double limit_width = monitor->width / monitor->scale * 0.9;
        double limit_height = monitor->height / monitor->scale * 0.9;
        if (state.width > limit_width || state.height > limit_height)
            TRY_STATUS(window.set_size(std::min(state.width, limit_width), std::min(state.height, limit_height)));
    }
    return window.center();
}

Status restore_position(WindowAccess& window, const WindowState& state, std::uint32_t flags)
{
    double width = state.width;
    if (!state.usable_size())
        width = TRY(window.inner_size()).width / TRY(window.scale_factor());
    auto x = state.maximized ? state.previous_x : state.x;
    auto y = state.maximized ? state.previous_y : state.y;
    if (!position_on_monitors({x, y}, width, TRY(window.monitors())))
        return place_off_screen_window(window, state, flags);
    // Some window managers adjust the first move for the frame; the second lands.
    TRY_STATUS(window.set_position(x, y));
    return window.set_position(x, y);
}

}

Result<WindowStateUpdate> read_window_geometry(WindowAccess& window, std::uint32_t flags)
{
    WindowStateUpdate update;
    // The empty update changes nothing, so a minimized window keeps its remembered geometry.
    if (TRY(window.is_minimized()))
        return update;
    // Both are asked whatever the flags are, since they decide which branch below applies.
    bool maximized = TRY(window.is_maximized());
    bool fullscreen = TRY(window.is_fullscreen());
    if (flags & flag_visible)
        update.visible = TRY(window.is_visible());
    // The size of a window that fills the screen is not recorded; the monitor lets
    // apply_state_update check that the remembered position still lies there.
    if (maximized || fullscreen) {
        if (flags & flag_position)
            update.monitor = TRY(window.current_monitor());
    } else {
        if (flags & flag_size)
            update.size = TRY(logical_size(window));
        if (flags & flag_position)
            update.position = TRY(window.outer_position());
    }
    if (flags & flag_maximized)
        update.maximized = maximized;
    if (flags & flag_fullscreen)
        update.fullscreen = fullscreen;
    return update;
}

void refresh_cached_state(WindowStateCache& cache, WindowAccess& window, std::uint32_t flags)
{
    if (flags == 0 || cache.is_excluded(window.label()))
        return;
    if (auto update = read_window_geometry(window, flags))
        cache.update(window.label(), *update);
}

Status restore_window_state(WindowStateCache& cache, WindowAccess& window, std::uint32_t flags)
{
    auto entry = cache.get(window.label());
    if (!entry) {
        // Nothing is remembered yet: the present geometry goes to the cache and the window stays
        // as it is.
        cache.update(window.label(), TRY(read_window_geometry(window, flags)));
        return {};
    }
    const WindowState& state = *entry;
    // An entry of pure defaults holds no geometry; applying its position could move the window to
    // 0, 0.
    if (state == WindowState{})
        return {};
    if ((flags & flag_size) && state.usable_size())
        TRY_STATUS(window.set_size(state.width, state.height));
    if (flags & flag_position)
        TRY_STATUS(restore_position(window, state, flags));
    // Sets maximized but does not clear it; switch_window_layout clears it itself before
    // restoring.
    if ((flags & flag_maximized) && state.maximized)
        TRY_STATUS(window.set_maximized(true));
    if (flags & flag_fullscreen)
        TRY_STATUS(window.set_fullscreen(state.fullscreen));
    return {};
}

Status switch_window_layout(WindowStateCache& cache, WindowAccess& window, const std::string& save_key,
    const std::string& restore_key, const std::filesystem::path& folder)
{
    constexpr std::uint32_t layout_flags = flag_size | flag_position | flag_maximized;
    refresh_cached_state(cache, window, layout_flags);
    // Taken before the swap, which can replace the entry and with it the maximized flag that must
    // be undone.
    auto remembered = cache.get(window.label());
    if (auto adopted = cache.swap_layout(window.label(), save_key, restore_key)) {
        if (remembered && remembered->maximized && !adopted->maximized)
            TRY_STATUS(window.set_maximized(false));
        TRY_STATUS(restore_window_state(cache, window, layout_flags));
    }
    return write_window_states(folder, cache);
}

Status save_all_window_states(WindowStateCache& cache, const FindWindow& find, std::uint32_t flags,
    const std::filesystem::path& folder)
{
    // Entries whose window is not found are not refreshed, yet the file is still written from the
    // whole cache.
    for (const auto& key : cache.keys())
        if (auto window = find(key))
            refresh_cached_state(cache, *window, flags);
    return write_window_states(folder, cache);
}

}
