#pragma once
// The gradient (difference) hash: grey levels resampled with Lanczos3 to 9 x 8,
// one bit per horizontal neighbour pair, set when the left one is darker.
// Images that look alike give the same 64 bits.
#include <array>
#include <cstdint>
#include <string>

#include "services/images/image.hpp"

namespace corvanta::images {

std::array<std::uint8_t, 8> gradient_hash(const RgbaImage& image);
// The 8 hash bytes in standard Base64 with "=" fill: 12 characters.
std::string gradient_hash_text(const RgbaImage& image);

}
