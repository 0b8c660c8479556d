/*
 * Recognises, measures and decodes images into RGBA, and encodes RGBA as PNG. WebP data goes to
 * libwebp; the other formats go to stb_image, compiled into this translation unit. decode_rgba
 * goes by content alone, while decode_rgba_as first demands the named signature and checks the
 * header's dimensions against the size limit, then hands over to a decoder. Encoding uses
 * stb_image_write with zlib doing the compression.
 */
#include "services/images/image.hpp"

#include <webp/decode.h>
#include <zlib.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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
    // compressBound gives the worst-case size, so compress2 has room for whatever it produces; it
    // then overwrites `bound` with the real length. `quality` is ignored in favour of level 6.
    uLongf bound = compressBound(static_cast<uLong>(length));
    // Ownership passes to stb_image_write, which releases the buffer with STBIW_FREE, by default
    // free(), so it has to come from malloc.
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

// Has to be defined before the include below, where stb_image_write would otherwise choose its own
// compressor.
#define STBIW_ZLIB_COMPRESS zlib_compress
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace corvanta::images {

namespace {

constexpr std::uint8_t png_signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

// Turns stb_image's last failure reason into an Error. It has to be called right after the failing
// stb call, before another one replaces the reason; `fallback` serves when there is none.
Error decode_error(const char* fallback)
{
    const char* reason = stbi_failure_reason();
    if (reason && std::string_view(reason) == "too large")
        return Error(ErrorKind::Invalid, "The image is too large to decode");
    return Error(ErrorKind::Invalid, reason ? reason : fallback);
}

// The header of the one format named: asking every reader in turn would
// leave the last one's reason ("unknown image type") in place of the real one.
bool read_header_as(std::span<const std::uint8_t> bytes, ImageFormat format, int& width, int& height)
{
    // The stbi__ functions are stb_image's internals, reachable because its implementation is
    // compiled above.
    stbi__context context;
    stbi__start_mem(&context, bytes.data(), static_cast<int>(bytes.size()));
    int channels = 0;
    switch (format) {
    case ImageFormat::Png:
        return stbi__png_info(&context, &width, &height, &channels);
    case ImageFormat::Jpeg:
        return stbi__jpeg_info(&context, &width, &height, &channels);
    case ImageFormat::Gif:
        return stbi__gif_info(&context, &width, &height, &channels);
    case ImageFormat::Bmp:
        return stbi__bmp_info(&context, &width, &height, &channels);
    case ImageFormat::WebP:
        break;
    }
    return false;
}

// stb_image takes lengths as int, so a larger size must be refused before the cast.
bool fits_int(std::size_t size) { return size <= static_cast<std::size_t>(INT_MAX); }

bool starts_with(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view text)
{
    // The length test comes first, so memcmp stays inside the data; short input simply does not
    // match.
    return bytes.size() >= offset + text.size() && std::memcmp(bytes.data() + offset, text.data(), text.size()) == 0;
}

// Bytes 4 to 7 hold the RIFF chunk size, which varies and is therefore not compared.
bool is_webp(std::span<const std::uint8_t> bytes) { return starts_with(bytes, 0, "RIFF") && starts_with(bytes, 8, "WEBP"); }

bool has_signature(std::span<const std::uint8_t> bytes, ImageFormat format)
{
    switch (format) {
    case ImageFormat::Png:
        return sniff_format(bytes) == EncodedFormat::Png;
    case ImageFormat::Jpeg:
        return starts_with(bytes, 0, "\xFF\xD8\xFF");
    case ImageFormat::Gif:
        return starts_with(bytes, 0, "GIF87a") || starts_with(bytes, 0, "GIF89a");
    case ImageFormat::Bmp:
        return sniff_format(bytes) == EncodedFormat::Bmp;
    case ImageFormat::WebP:
        return is_webp(bytes);
    }
    return false;
}

const char* format_name(ImageFormat format)
{
    // Indexed by the enum's value, so the order must follow ImageFormat.
    constexpr const char* names[] = { "PNG", "JPEG", "GIF", "BMP", "WebP" };
    return names[static_cast<int>(format)];
}

Status check_decoded_size(std::uint64_t width, std::uint64_t height)
{
    // Computed in 64 bits, at 4 bytes a pixel. 16384 x 8192 comes to exactly 536870912 and passes;
    // one more row is refused.
    if (width * height * 4 > max_decoded_bytes)
        return fail(ErrorKind::Invalid, "The image is too large to decode (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return {};
}

Result<RgbaImage> decode_webp(std::span<const std::uint8_t> bytes)
{
    int width = 0, height = 0;
    if (!WebPGetInfo(bytes.data(), bytes.size(), &width, &height))
        return fail(ErrorKind::Invalid, "The WebP header could not be read");
    // Checked before the resize below, so a small file claiming huge dimensions does not cause a
    // huge allocation.
    TRY_STATUS(check_decoded_size(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)));
    RgbaImage image { static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), {} };
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The last argument is the stride: rows are packed without padding, as RgbaImage expects.
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), image.pixels.data(), image.pixels.size(), width * 4))
        return fail(ErrorKind::Invalid, "The WebP image could not be decoded");
    return image;
}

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
    // sniff_format knows PNG and BMP, so JPEG, GIF and WebP data is refused here although
    // decode_rgba accepts it.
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
    // Comes before the stb_image path, which has no WebP reader.
    if (is_webp(bytes))
        return decode_webp(bytes);
    if (!fits_int(bytes.size()))
        return fail(ErrorKind::Invalid, "The image data is too large");
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the source holds; `channels` receives the source's own
    // count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels)
        return std::unexpected(decode_error("image could not be decoded"));
    RgbaImage image { static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), {} };
    // The pixels are copied out because stb_image owns its buffer, which is freed next.
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

Result<RgbaImage> decode_rgba_as(std::span<const std::uint8_t> bytes, ImageFormat format)
{
    if (!has_signature(bytes, format))
        return fail(ErrorKind::Invalid, std::string("The data is not a ") + format_name(format) + " image");
    if (format == ImageFormat::WebP)
        return decode_webp(bytes);
    if (!fits_int(bytes.size()))
        return fail(ErrorKind::Invalid, "The image data is too large");
    int width = 0, height = 0;
    // Reads the dimensions without decoding pixels, so the limit applies before stb_image
    // allocates the picture. WebP returned earlier, as decode_webp makes the same check itself.
    if (!read_header_as(bytes, format, width, height))
        return std::unexpected(decode_error("unreadable image header"));
    TRY_STATUS(check_decoded_size(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)));
    return decode_rgba(bytes);
}

Result<Bytes> encode_png(const RgbaImage& image)
{
    std::size_t row = static_cast<std::size_t>(image.width) * 4;
    if (image.width == 0 || image.height == 0)
        return fail(ErrorKind::Invalid, "The image has no pixels (width or height is 0)");
    // The width limit keeps `row` within int, as the encoder's stride requires. The last test
    // refuses a pixel buffer shorter than the rows the encoder will read; a longer one is accepted
    // and its tail ignored.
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
