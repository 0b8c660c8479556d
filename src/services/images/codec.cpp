#include "services/images/image.hpp"

#include <zlib.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

// stb_image_write's own deflate is weak; zlib gives the usual PNG sizes.
unsigned char* zlib_compress(unsigned char* data, int length, int* out_length, int quality)
{
    uLongf bound = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(bound));
    if (!out)
        return nullptr;
    if (compress2(out, &bound, data, static_cast<uLong>(length), 6) != Z_OK || bound > INT_MAX) {
        std::free(out);
        return nullptr;
    }
    *out_length = static_cast<int>(bound);
    return out;
}

}

#define STBIW_ZLIB_COMPRESS zlib_compress
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace corvanta::images {

namespace {

constexpr std::uint8_t png_signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

Error decode_error(const char* fallback)
{
    const char* reason = stbi_failure_reason();
    return Error(ErrorKind::Invalid, reason ? reason : fallback);
}

bool fits_int(std::size_t size) { return size <= static_cast<std::size_t>(INT_MAX); }

}

std::optional<EncodedFormat> sniff_format(std::span<const std::uint8_t> bytes)
{
    auto head = bytes.first(std::min<std::size_t>(bytes.size(), 16));
    if (head.size() >= sizeof png_signature && std::memcmp(head.data(), png_signature, sizeof png_signature) == 0)
        return EncodedFormat::Png;
    if (head.size() >= 2 && head[0] == 'B' && head[1] == 'M')
        return EncodedFormat::Bmp;
    return std::nullopt;
}

Result<ImageSize> read_image_size(std::span<const std::uint8_t> bytes)
{
    if (!sniff_format(bytes))
        return fail(ErrorKind::Invalid, "The image format could not be determined");
    if (!fits_int(bytes.size()))
        return fail(ErrorKind::Invalid, "The image data is too large");
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        return std::unexpected(decode_error("unreadable image header"));
    return ImageSize { static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height) };
}

Result<RgbaImage> decode_rgba(std::span<const std::uint8_t> bytes)
{
    if (!fits_int(bytes.size()))
        return fail(ErrorKind::Invalid, "The image data is too large");
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels)
        return std::unexpected(decode_error("image could not be decoded"));
    RgbaImage image { static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), {} };
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

Result<Bytes> encode_png(const RgbaImage& image)
{
    std::size_t row = static_cast<std::size_t>(image.width) * 4;
    if (image.width == 0 || image.height == 0)
        return fail(ErrorKind::Invalid, "The image has no pixels (width or height is 0)");
    if (image.width > INT_MAX / 4 || image.height > INT_MAX || row * image.height > image.pixels.size())
        return fail(ErrorKind::Invalid, "The image size does not fit the PNG encoder");
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(image.pixels.data(), static_cast<int>(row), static_cast<int>(image.width),
        static_cast<int>(image.height), 4, &length);
    if (!png)
        return fail(ErrorKind::Invalid, "The image could not be encoded as PNG");
    Bytes out(png, png + length);
    STBIW_FREE(png);
    return out;
}

}
