/*
 * Lets the window-state code run without a desktop. Tests set the fields, pass the struct as a
 * WindowAccess and then compare calls with the list they expect. The logged operations go through
 * op, and those that alter the record do so after op has succeeded, so a refused call leaves the
 * record as it was.
 */
#pragma once
// A window as a plain record, for the window-state rules: queries answer the
// record, operations change it and are listed in order.
#include "window-state/window_geometry.hpp"

#include <string>
#include <vector>

namespace corvanta::window_state {

struct FakeWindow final : WindowAccess {
    std::string name = "main";
    bool minimized = false, maximized = false, fullscreen = false, visible = true;
    PhysicalSize inner{1100, 730};
    double scale = 1;
    std::pair<std::int32_t, std::int32_t> position{10, 20};
    std::optional<Monitor> monitor = Monitor{0, 0, 1920, 1080, 1};
    std::vector<Monitor> all{Monitor{0, 0, 1920, 1080, 1}};
    std::vector<std::string> calls;
    std::string failing;  // the operation that fails, by name

    // The call is logged before it can be refused, so a failing operation still shows up as the
    // last entry. The match is by prefix: "position" refuses "position 100,50" and any other
    // target.
    Status op(const std::string& call)
    {
        calls.push_back(call);
        if (!failing.empty() && call.starts_with(failing))
            return fail("refused " + call);
        return {};
    }
    std::string label() const override { return name; }
    Result<bool> is_minimized() override { return minimized; }
    Result<bool> is_maximized() override { return maximized; }
    Result<bool> is_fullscreen() override { return fullscreen; }
    Result<bool> is_visible() override { return visible; }
    Result<PhysicalSize> inner_size() override
    {
        // Queries are not logged, and this one fails on the exact name.
        if (failing == "inner_size")
            return fail("no size");
        return inner;
    }
    Result<double> scale_factor() override { return scale; }
    Result<std::pair<std::int32_t, std::int32_t>> outer_position() override { return position; }
    Result<std::optional<Monitor>> current_monitor() override { return monitor; }
    Result<std::vector<Monitor>> monitors() override { return all; }
    Status set_size(double w, double h) override
    {
        TRY_STATUS(op("size " + std::to_string(int(w)) + "x" + std::to_string(int(h))));
        // The size arrives in logical units and is stored in physical ones: 800x600 at scale 2
        // becomes 1600x1200.
        inner = {std::uint32_t(w * scale), std::uint32_t(h * scale)};
        return {};
    }
    Status set_position(std::int32_t x, std::int32_t y) override
    {
        TRY_STATUS(op("position " + std::to_string(x) + "," + std::to_string(y)));
        position = {x, y};
        return {};
    }
    // Just the call is kept; position does not change, so tests look for "center" in the list.
    Status center() override { return op("center"); }
    Status set_maximized(bool on) override
    {
        TRY_STATUS(op(on ? "maximize" : "unmaximize"));
        maximized = on;
        return {};
    }
    Status set_fullscreen(bool on) override { return op(on ? "fullscreen on" : "fullscreen off"); }
};

}
