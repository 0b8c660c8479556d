/*
 * Reduces an image to a 64-bit fingerprint and writes it as text. The picture is turned grey
 * before it is shrunk, so colour and alpha do not enter separately. Each hash byte holds one row,
 * leftmost pair in the highest bit.
 */
#include "services/images/perceptual_hash.hpp"

#include "services/images/resize.hpp"

#include <string_view>

namespace corvanta::images {

std::array<std::uint8_t, 8> gradient_hash(const RgbaImage& image)
{
    // Nine columns give eight neighbour pairs per row.
    auto small = resize(to_grey(image), 9, 8, Filter::Lanczos3);
    std::array<std::uint8_t, 8> hash {};
    for (std::uint32_t row = 0; row < 8; ++row) {
        for (std::uint32_t column = 0; column < 8; ++column) {
            float left = small.levels[row * 9 + column];
            float right = small.levels[row * 9 + column + 1];
            // Equal levels leave the bit clear.
            if (left < right)
                hash[row] |= static_cast<std::uint8_t>(0x80u >> column);
        }
    }
    return hash;
}

std::string gradient_hash_text(const RgbaImage& image)
{
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    auto hash = gradient_hash(image);
    std::string out;
    for (std::size_t index = 0; index < 8; index += 3) {
        std::uint32_t group = hash[index] << 16;
        std::size_t taken = std::min<std::size_t>(3, 8 - index);
        if (taken > 1)
            group |= hash[index + 1] << 8;
        if (taken > 2)
            group |= hash[index + 2];
        // The last group starts at byte 6 and takes two bytes: three symbols carry bits and the
        // fourth is "=".
        for (std::size_t symbol = 0; symbol < 4; ++symbol)
            out.push_back(symbol <= taken ? alphabet[(group >> (18 - 6 * symbol)) & 63] : '=');
    }
    return out;
}

}
