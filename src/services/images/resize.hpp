#pragma once
// Separable resampling of RGBA and grey images with the windowed filters the
// previews and the hash use.
#include <cstdint>
#include <vector>

#include "services/images/image.hpp"

namespace corvanta::images {

enum class Filter {
    Triangle,  // linear, support 1
    Lanczos3,  // windowed sinc, support 3
};

struct GreyImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<float> levels;  // 0..255, rows top to bottom
};

RgbaImage resize(const RgbaImage& image, std::uint32_t width, std::uint32_t height, Filter filter);
GreyImage resize(const GreyImage& image, std::uint32_t width, std::uint32_t height, Filter filter);

// Luma of every pixel (Rec. 709 weights), alpha ignored.
GreyImage to_grey(const RgbaImage& image);

// The size that fits inside box x box keeping the aspect ratio: each side the
// rounded product with the smaller factor, at least 1.
ImageSize fit_inside(std::uint32_t width, std::uint32_t height, std::uint32_t box);

}
