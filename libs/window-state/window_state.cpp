/*
 * Merges a partial update into a remembered state, where an unset part leaves its field alone.
 * Positions pass through to_pixel, which saturates, so a sum beyond the 32-bit range does not
 * wrap.
 */
#include "window-state/window_state.hpp"

#include <cmath>
#include <limits>

namespace corvanta::window_state {

std::int32_t to_pixel(double value)
{
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    double rounded = std::round(value);
    if (rounded <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

namespace {

void set_position(WindowState& state, std::int64_t x, std::int64_t y)
{
    state.x = state.previous_x = to_pixel(static_cast<double>(x));
    state.y = state.previous_y = to_pixel(static_cast<double>(y));
}

// The middle of the top edge, 20 scaled pixels down, lies on the monitor.
bool title_point_on(const WindowState& state, const Monitor& monitor)
{
    double px = state.x + state.width * monitor.scale * 0.5 - monitor.x;
    double py = state.y + 20 * monitor.scale - monitor.y;
    return px >= 0 && px < monitor.width && py >= 0 && py < monitor.height;
}

}

void apply_state_update(const WindowStateUpdate& update, WindowState& state)
{
    if (update.maximized)
        state.maximized = *update.maximized;
    if (update.fullscreen)
        state.fullscreen = *update.fullscreen;
    if (update.visible)
        state.visible = *update.visible;
    if (update.size) {
        state.width = update.size->first;
        state.height = update.size->second;
    }
    // Comes after the size because the title point uses the width. At scale 1.5 the offset is 75,
    // so a monitor at x 1920 puts the window at 1995.
    if (update.monitor && !title_point_on(state, *update.monitor)) {
        std::int64_t offset = to_pixel(50 * update.monitor->scale);
        set_position(state, update.monitor->x + offset, update.monitor->y + offset);
        return;
    }
    if (update.position)
        set_position(state, update.position->first, update.position->second);
}

}
