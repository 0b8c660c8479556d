#pragma once
// The quick-paste window's place beside the pointer, inside the work area of
// the monitor nearest to it. Physical pixels throughout.
#include "support/result.hpp"
#include "window-state/window_state.hpp"

#include <optional>
#include <vector>

namespace corvanta::quickpaste_position {

struct QuickPastePosition {
    double work_x = 0;
    double work_y = 0;
    double work_width = 0;
    double work_height = 0;
    double cursor_x = 0;
    double cursor_y = 0;
    double scale_factor = 1;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

using window_state::Monitor;

// What the desktop answered: the pointer (none when it cannot be read), the
// monitor list (or the shell's error) and the system's work area of the
// monitor nearest to the pointer (none when unknown).
struct DesktopFacts {
    std::optional<std::pair<double, double>> pointer;
    Result<std::vector<Monitor>> monitors;
    std::optional<Rect> work_area;
};

// The first of the monitors at the smallest distance from the point.
std::size_t nearest_monitor(const std::vector<Monitor>& monitors, double x, double y);

// "Failed to get the mouse position", the shell's error, or "No monitor found".
Result<QuickPastePosition> find_quickpaste_position(const DesktopFacts& facts);

// Where a window of the outer size goes (steps after centring).
std::pair<double, double> quickpaste_placement(const QuickPastePosition& position, double outer_width, double outer_height);

class PlacedWindow {
public:
    virtual ~PlacedWindow() = default;
    virtual Result<std::pair<double, double>> outer_size() = 0;
    virtual Status set_outer_position(std::int32_t x, std::int32_t y) = 0;
};

// Rounds halves away from zero and saturates; not a number becomes 0.
Status set_window_position(PlacedWindow& window, double x, double y);

// Centres the window in the work area, reads its outer size again and moves
// it beside the pointer.
Status move_quickpaste_window(const QuickPastePosition& position, PlacedWindow& window);

}
