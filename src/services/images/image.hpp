#pragma once
// Decoded images and the codecs: formats recognised by their signature,
// 8-bit RGBA pixels row by row, PNG out.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/result.hpp"

namespace corvanta::images {

using Bytes = std::vector<std::uint8_t>;

struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Bytes pixels;  // width * height * 4 bytes, rows top to bottom
};

enum class EncodedFormat { Png, Bmp };

struct ImageSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The format named by the leading bytes (at most 16 are looked at).
std::optional<EncodedFormat> sniff_format(std::span<const std::uint8_t> bytes);
// The dimensions from the header, without decoding the pixels.
Result<ImageSize> read_image_size(std::span<const std::uint8_t> bytes);
// Decodes PNG, BMP, JPEG, GIF or WebP data (recognised by content) into RGBA.
Result<RgbaImage> decode_rgba(std::span<const std::uint8_t> bytes);

// The formats a caller can name when data must be read as that format.
enum class ImageFormat { Png, Jpeg, Gif, Bmp, WebP };
// Images whose decoded pixels would need more bytes than this are refused.
inline constexpr std::uint64_t max_decoded_bytes = 536'870'912;
// Decodes data that must be in `format`: its signature is checked, not guessed
// from, and images larger than max_decoded_bytes are refused before decoding.
Result<RgbaImage> decode_rgba_as(std::span<const std::uint8_t> bytes, ImageFormat format);
// Encodes RGBA pixels as PNG; refuses empty sizes and short pixel buffers.
Result<Bytes> encode_png(const RgbaImage& image);

}
