#include "app_icon/app_icon.hpp"

#include <gtest/gtest.h>

namespace corvanta::app_icon {
namespace {

std::uint8_t alpha(const images::RgbaImage& image, std::uint32_t x, std::uint32_t y)
{
    return image.pixels[(y * image.width + x) * 4 + 3];
}

// Each carried rendering is the drawing at its own size: the board fills the
// middle, the rounded corners stay clear.
TEST(AppIcon, CarriedRenderingsDecodeAtTheirSizes)
{
    ASSERT_FALSE(carried_sizes().empty());
    for (std::uint32_t size : carried_sizes()) {
        auto image = rgba(size);
        ASSERT_TRUE(image) << size << ": " << image.error().message;
        EXPECT_EQ(image->width, size);
        EXPECT_EQ(image->height, size);
        EXPECT_EQ(alpha(*image, size / 2, size / 2), 255) << size;
        EXPECT_EQ(alpha(*image, 0, 0), 0) << size;
        EXPECT_EQ(alpha(*image, size - 1, size - 1), 0) << size;
    }
    EXPECT_FALSE(rgba(17));
    EXPECT_TRUE(png(17).empty());
}

}
}
