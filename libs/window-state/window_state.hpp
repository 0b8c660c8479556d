#pragma once
// The remembered geometry of one window or layout, the flag bits that say
// which parts an operation reads or applies, and the merge of a partial
// update read from a live window.
#include <cstdint>
#include <optional>
#include <utility>

namespace corvanta::window_state {

enum StateFlags : std::uint32_t {
    flag_size = 1,
    flag_position = 2,
    flag_maximized = 4,
    flag_visible = 8,
    flag_fullscreen = 32,
    all_flags = 63,
};

inline constexpr double min_usable_width = 200;
inline constexpr double min_usable_height = 100;

// Sizes are logical inner pixels; positions are physical pixels of the
// outer frame.
struct WindowState {
    double width = 0;
    double height = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t previous_x = 0;  // used instead of x when restored maximized
    std::int32_t previous_y = 0;
    bool maximized = false;
    bool visible = true;
    bool fullscreen = false;

    bool operator==(const WindowState&) const = default;
    bool usable_size() const { return width >= min_usable_width && height >= min_usable_height; }
};

// A monitor's whole area in physical pixels, with its scale factor.
struct Monitor {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    double scale = 1;
};

struct WindowStateUpdate {
    std::optional<std::pair<double, double>> size;
    std::optional<Monitor> monitor;  // set instead of a position while maximized or fullscreen
    std::optional<std::pair<std::int32_t, std::int32_t>> position;
    std::optional<bool> maximized;   // none: unchanged
    std::optional<bool> fullscreen;
    std::optional<bool> visible;
};

void apply_state_update(const WindowStateUpdate& update, WindowState& state);

// Rounds halves away from zero and saturates at the 32-bit range; not a
// number becomes 0.
std::int32_t to_pixel(double value);

}
