/*
 * Works out where the quick-paste window goes and moves it there. find_quickpaste_position()
 * condenses the desktop's answers into one position record, using the monitor nearest to the
 * pointer. move_quickpaste_window() later combines that record with the window's measured size
 * through quickpaste_placement().
 */
#include "quickpaste_position/quickpaste_position.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvanta::quickpaste_position {

namespace {

// Logical distances; quickpaste_placement() multiplies them by the scale to get physical pixels.
constexpr double pointer_distance = 50;
constexpr double work_area_margin = 8;

// Zero inside the monitor, whose last pixel is x + width − 1: for a monitor at 0 that is 1920
// wide, x = 1919 gives 0 and x = 1920 gives 1.
double distance_to(const Monitor& monitor, double x, double y)
{
    double dx = std::max({double(monitor.x) - x, x - (double(monitor.x) + monitor.width - 1), 0.0});
    double dy = std::max({double(monitor.y) - y, y - (double(monitor.y) + monitor.height - 1), 0.0});
    return std::hypot(dx, dy);
}

// A bound replaces a value that is not a number.
double at_most(double value, double bound) { return std::isnan(value) ? bound : std::min(value, bound); }
double at_least(double value, double bound) { return std::isnan(value) ? bound : std::max(value, bound); }

}

// The strict comparison keeps the earlier monitor on a tie. An empty list also yields 0, so
// callers must rule it out before indexing.
std::size_t nearest_monitor(const std::vector<Monitor>& monitors, double x, double y)
{
    std::size_t best = 0;
    double best_distance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        double distance = distance_to(monitors[i], x, y);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

Result<QuickPastePosition> find_quickpaste_position(const DesktopFacts& facts)
{
    if (!facts.pointer)
        return fail("Failed to get the mouse position");
    if (!facts.monitors)
        return fail(facts.monitors.error());
    if (facts.monitors->empty())
        return fail("No monitor found");
    auto [x, y] = *facts.pointer;
    const Monitor& chosen = (*facts.monitors)[nearest_monitor(*facts.monitors, x, y)];
    // With no known work area the whole monitor is used.
    Rect work = facts.work_area.value_or(Rect{double(chosen.x), double(chosen.y), double(chosen.width), double(chosen.height)});
    return QuickPastePosition{work.x, work.y, work.width, work.height, x, y, chosen.scale};
}

std::pair<double, double> quickpaste_placement(const QuickPastePosition& p, double outer_width, double outer_height)
{
    double d = pointer_distance * p.scale_factor;
    double m = work_area_margin * p.scale_factor;
    double right = p.work_x + p.work_width - m;
    // Right of the pointer if it fits, else left. At scale 1 with a work area 1920 wide from 0,
    // pointer x 1800 and width 310, 2160 exceeds 1912, so x = 1800 − 50 − 310 = 1440.
    double x = p.cursor_x + d + outer_width <= right ? p.cursor_x + d : p.cursor_x - d - outer_width;
    // The lower bound is applied last, so a window too large for the work area keeps its left
    // edge, and likewise its top edge, at the margin.
    x = at_least(at_most(x, right - outer_width), p.work_x + m);
    double y = p.cursor_y - d;
    y = at_least(at_most(y, p.work_y + p.work_height - m - outer_height), p.work_y + m);
    return {x, y};
}

Status set_window_position(PlacedWindow& window, double x, double y)
{
    return window.set_outer_position(window_state::to_pixel(x), window_state::to_pixel(y));
}

Status move_quickpaste_window(const QuickPastePosition& position, PlacedWindow& window)
{
    auto [width, height] = TRY(window.outer_size());
    TRY_STATUS(set_window_position(window, position.work_x + (position.work_width - width) * 0.5,
        position.work_y + (position.work_height - height) * 0.5));
    // Measured again because arriving on a monitor with another scale can change the outer size.
    auto [outer_width, outer_height] = TRY(window.outer_size());
    auto [x, y] = quickpaste_placement(position, outer_width, outer_height);
    return set_window_position(window, x, y);
}

}
