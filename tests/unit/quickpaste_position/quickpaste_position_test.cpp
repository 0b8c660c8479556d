/*
 * Checks where the quick-paste window goes, from choosing a monitor to the coordinates handed to
 * the window. find_quickpaste_position combines pointer, monitors and work area into one position,
 * quickpaste_placement turns that and the window's size into a corner, and move_quickpaste_window
 * applies it. A recording window keeps the moves, so their order and rounding can be compared.
 */
#include "quickpaste_position/quickpaste_position.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace corvanta::quickpaste_position {
namespace {

struct RecordingWindow final : PlacedWindow {
    std::pair<double, double> size{326, 459};
    std::vector<std::pair<int, int>> moves;
    bool refuse_size = false;
    Result<std::pair<double, double>> outer_size() override
    {
        if (refuse_size)
            return fail("no size");
        return size;
    }
    Status set_outer_position(std::int32_t x, std::int32_t y) override
    {
        moves.emplace_back(x, y);
        return {};
    }
};

// A work area of 1920 x 1040 at the origin, with the pointer at x, y.
QuickPastePosition full_hd(double x, double y, double scale = 1) { return {0, 0, 1920, 1040, x, y, scale}; }

TEST(QuickPastePlacement, PlacesBesideThePointerInsideTheWorkArea)
{
    // The corner goes 50 right of the pointer and 50 above it, times the scale, and stays 8 inside
    // the area. At x 1800 the right side has no room, as 1850 + 326 exceeds 1912, so it flips to
    // 1800 - 50 - 326 = 1424. At y 1000 the bottom limit gives 1040 - 459 - 8 = 573. At x 1536,
    // 1586 + 326 is exactly 1912 and still fits.
    struct Case {
        QuickPastePosition position;
        std::pair<double, double> outer;
        std::pair<double, double> expected;
    } cases[] = {
        {full_hd(100, 500), {326, 459}, {150, 450}},
        {full_hd(1800, 500), {326, 459}, {1424, 450}},
        {full_hd(100, 1000), {326, 459}, {150, 573}},
        {full_hd(100, 20), {326, 459}, {150, 8}},
        {full_hd(1000, 600, 1.5), {326, 459}, {1075, 525}},
        {full_hd(1536, 500), {326, 459}, {1586, 450}},  // exactly at the right limit: still right
        {full_hd(100, 500), {2000, 459}, {8, 450}},                     // wider than the area: at the margin
    };
    for (const auto& test : cases) {
        EXPECT_EQ(quickpaste_placement(test.position, test.outer.first, test.outer.second), test.expected)
            << test.position.cursor_x << "," << test.position.cursor_y;
    }
}

TEST(QuickPastePlacement, CentresFirstThenMovesWithHalvesRoundedAwayFromZero)
{
    RecordingWindow window;
    ASSERT_TRUE(move_quickpaste_window(full_hd(100, 500), window));
    // The centre is (1920 - 326) / 2 = 797 and (1040 - 459) / 2 = 290.5, rounded to 291.
    EXPECT_EQ(window.moves, (std::vector<std::pair<int, int>>{{797, 291}, {150, 450}}));

    RecordingWindow rounding;
    ASSERT_TRUE(set_window_position(rounding, 2.5, -2.5));
    // Values an int cannot hold need a defined result before conversion: NaN becomes 0 and too
    // large a number becomes the largest int.
    ASSERT_TRUE(set_window_position(rounding, std::nan(""), 1e12));
    EXPECT_EQ(rounding.moves, (std::vector<std::pair<int, int>>{{3, -3}, {0, 2147483647}}));

    RecordingWindow refusing;
    refusing.refuse_size = true;
    EXPECT_EQ(move_quickpaste_window(full_hd(1, 1), refusing).error().message, "no size");
    // The size is needed to compute both moves, so its failure leaves the window where it was.
    EXPECT_TRUE(refusing.moves.empty());
}

TEST(QuickPastePosition, ChoosesTheNearestMonitorAndItsScale)
{
    std::vector<Monitor> two{{0, 0, 1920, 1080, 1}, {2000, 0, 2560, 1440, 2}};
    // The pointer at x 1990 lies in the gap, 70 from the first monitor's edge and 10 from the
    // second's. Distance to the centres would pick the first one instead.
    auto between = find_quickpaste_position({std::pair(1990.0, 10.0), two, Rect{2000, 0, 2560, 1400}});
    ASSERT_TRUE(between);
    EXPECT_EQ(between->scale_factor, 2);
    EXPECT_EQ(between->work_height, 1400);

    // Without a work area the monitor's full size takes its place.
    auto without_work_area = find_quickpaste_position({std::pair(10.0, 10.0), two, std::nullopt});
    EXPECT_EQ(without_work_area->work_width, 1920);
    // Equal distances: the first listed wins.
    EXPECT_EQ(nearest_monitor({{0, 0, 10, 10, 1}, {0, 0, 10, 10, 2}}, 50, 50), 0u);
}

TEST(QuickPastePosition, FailuresAreNamed)
{
    EXPECT_EQ(find_quickpaste_position({std::nullopt, std::vector<Monitor>{{}}, std::nullopt}).error().message,
        "Failed to get the mouse position");
    EXPECT_EQ(find_quickpaste_position({std::pair(0.0, 0.0), std::vector<Monitor>{}, std::nullopt}).error().message,
        "No monitor found");
    // An error from listing the monitors passes through with its own text.
    EXPECT_EQ(find_quickpaste_position({std::pair(0.0, 0.0), fail("shell said no"), std::nullopt}).error().message,
        "shell said no");
}

}
}
