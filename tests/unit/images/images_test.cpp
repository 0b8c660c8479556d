#include <gtest/gtest.h>

#include <algorithm>

#include "services/images/image.hpp"
#include "services/images/perceptual_hash.hpp"
#include "services/images/resize.hpp"

namespace corvanta::images {
namespace {

RgbaImage pattern(std::uint32_t width, std::uint32_t height, int noise = 0)
{
    RgbaImage image { width, height, Bytes(static_cast<std::size_t>(width) * height * 4) };
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            auto* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            int wave = (x / 8 + y / 5) % 2 ? 200 : 40;
            p[0] = static_cast<std::uint8_t>(std::clamp(wave + static_cast<int>((x * 7 + y) % 3) * noise, 0, 255));
            p[1] = static_cast<std::uint8_t>(x * 255 / width);
            p[2] = static_cast<std::uint8_t>(y * 255 / height);
            p[3] = 255;
        }
    return image;
}

// A 2 x 1 24-bit BMP: one red and one blue pixel.
Bytes tiny_bmp()
{
    Bytes bmp = { 'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,
        0, 0, 0, 0, 8, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 255, 255, 0, 0, 0, 0 };
    return bmp;
}

TEST(Codec, PngRoundTripAndBmpDecode)
{
    auto image = pattern(33, 17);
    auto png = encode_png(image).value();
    EXPECT_EQ(sniff_format(png), EncodedFormat::Png);
    auto size = read_image_size(png).value();
    EXPECT_EQ(size.width, 33u);
    EXPECT_EQ(size.height, 17u);
    EXPECT_EQ(decode_rgba(png)->pixels, image.pixels);

    auto bmp = decode_rgba(tiny_bmp()).value();
    EXPECT_EQ(bmp.width, 2u);
    EXPECT_EQ(bmp.pixels, (Bytes { 255, 0, 0, 255, 0, 0, 255, 255 }));
    EXPECT_EQ(sniff_format(tiny_bmp()), EncodedFormat::Bmp);
}

TEST(Codec, RefusesWhatItCannotRead)
{
    Bytes text = { 'h', 'e', 'l', 'l', 'o' };
    EXPECT_FALSE(sniff_format(text));
    EXPECT_FALSE(read_image_size(text));
    EXPECT_FALSE(decode_rgba(text));
    auto png = encode_png(pattern(4, 4)).value();
    png.resize(30);
    EXPECT_FALSE(decode_rgba(png));
    EXPECT_FALSE(encode_png(RgbaImage { 0, 3, {} }));
    EXPECT_FALSE(encode_png(RgbaImage { 2, 2, Bytes(15) }));
}

TEST(Resize, FitsInsideTheBoxWithRounding)
{
    struct Case { std::uint32_t width, height, fit_width, fit_height; };
    for (auto c : { Case { 1920, 1080, 400, 225 }, Case { 401, 100, 400, 100 }, Case { 4000, 1, 400, 1 }, Case { 500, 2000, 100, 400 } }) {
        auto size = fit_inside(c.width, c.height, 400);
        EXPECT_EQ(size.width, c.fit_width);
        EXPECT_EQ(size.height, c.fit_height);
    }
    auto small = resize(pattern(800, 600), 400, 300, Filter::Triangle);
    EXPECT_EQ(small.pixels.size(), 400u * 300 * 4);
    // A flat image stays flat under both filters.
    RgbaImage flat { 50, 40, Bytes(50 * 40 * 4, 77) };
    for (auto filter : { Filter::Triangle, Filter::Lanczos3 })
        for (auto level : resize(flat, 9, 8, filter).pixels)
            EXPECT_EQ(level, 77);
}

TEST(GradientHash, StableForLookalikesAndDifferentOtherwise)
{
    auto hash = gradient_hash_text(pattern(200, 120));
    EXPECT_EQ(hash.size(), 12u);
    EXPECT_TRUE(hash.ends_with("="));
    EXPECT_EQ(gradient_hash_text(pattern(200, 120)), hash);
    EXPECT_EQ(gradient_hash_text(pattern(200, 120, 1)), hash);
    auto other = pattern(200, 120);
    std::reverse(other.pixels.begin(), other.pixels.end());
    EXPECT_NE(gradient_hash_text(other), hash);
}

}
}
