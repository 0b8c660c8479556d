/*
 * Decodes an ID3v2 tag into a list of frames, pulling its bytes through a ReadAt callback so that
 * a file or a buffer can be the source. read_tag looks at the first four bytes and goes straight
 * to read_id3v2, or to read_from_container, which finds the tag's chunk and calls read_id3v2 with
 * a callback narrowed to that chunk. read_id3v2 checks the header, loads the whole body, skips an
 * extended header and hands the rest to read_frames. Text frames are decoded to UTF-8 there, while
 * other frames keep only their id.
 */
#include "services/link_metadata/id3_reader.hpp"

#include "services/http/text_decoding.hpp"

#include <array>

namespace corvanta::id3 {

namespace {

constexpr std::size_t kHeaderSize = 10;
// Bounds the chunk walk. An empty chunk moves it on by just 8 bytes, so a large file of empty
// chunks would otherwise cost a read for every 8 bytes.
constexpr std::uint64_t kMaxContainerChunks = 100'000;

// Bytes past the fourth are ignored, and a shorter input gives a smaller number: 00 00 01 02 is
// 258.
std::uint32_t big_endian(std::string_view bytes)
{
    std::uint32_t value = 0;
    for (unsigned char c : bytes.substr(0, 4))
        value = (value << 8) | c;
    return value;
}

// Needs at least four bytes, because it indexes from the fourth one down.
std::uint32_t little_endian(std::string_view bytes)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[std::size_t(i)]);
    return value;
}

// Joins seven bits from each byte: 00 00 02 01 is 2 * 128 + 1 = 257. A set top bit gives nothing,
// and each caller decides what that means: a bad tag header, a plain frame size or an extended
// header that cannot fit.
std::optional<std::uint32_t> synchsafe(std::string_view bytes)
{
    std::uint32_t value = 0;
    for (unsigned char c : bytes.substr(0, 4)) {
        if (c & 0x80)
            return std::nullopt;
        value = (value << 7) | c;
    }
    return value;
}

// Undoes unsynchronisation: every 0xFF 0x00 becomes 0xFF.
std::string resynchronise(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        // Just one zero is dropped after each 0xFF, so FF 00 00 becomes FF 00. A 0xFF at the very
        // end stays as it is.
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == '\0')
            ++i;
    }
    return out;
}

// An id outside the table comes back unchanged with its three characters, so Tag::first finds it
// only under that short name.
std::string v22_frame_id(std::string_view id)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kNames { {
        { "TT1", "TIT1" }, { "TT2", "TIT2" }, { "TT3", "TIT3" }, { "TP1", "TPE1" }, { "TP2", "TPE2" },
        { "TP3", "TPE3" }, { "TP4", "TPE4" }, { "TAL", "TALB" }, { "TYE", "TYER" }, { "TRK", "TRCK" },
        { "TCO", "TCON" }, { "TCM", "TCOM" }, { "TPA", "TPOS" }, { "COM", "COMM" }, { "PIC", "APIC" },
        { "TXX", "TXXX" },
    } };
    for (const auto& [old_name, name] : kNames)
        if (old_name == id)
            return std::string(name);
    return std::string(id);
}

bool is_frame_id(std::string_view id)
{
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Surrogates are not checked for here; decode_utf16 has already replaced lone ones. U+00E9 takes
// the two-byte branch and becomes C3 A9.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// UTF-16 with an optional byte-order mark (big-endian without one unless told
// otherwise); NUL separates values.
std::string decode_utf16(std::string_view bytes, bool big)
{
    std::string out;
    bool at_value_start = true;
    // Steps by whole units, so an odd last byte is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto unit_at = [&](std::size_t at) {
            auto hi = static_cast<unsigned char>(bytes[at + (big ? 0 : 1)]);
            auto lo = static_cast<unsigned char>(bytes[at + (big ? 1 : 0)]);
            return char16_t((hi << 8) | lo);
        };
        char16_t unit = unit_at(i);
        // Each value may open with its own mark, which is why the test runs again after a NUL.
        // Reading 0xFFFE means the bytes are in the other order; `big` then flips, and unit_at
        // sees the change because it captures by reference. The new order holds for later values
        // until another mark flips it.
        if (at_value_start && (unit == 0xFEFF || unit == 0xFFFE)) {
            if (unit == 0xFFFE)
                big = !big;
            at_value_start = false;
            continue;
        }
        at_value_start = unit == 0;
        char32_t c = unit;
        // The bound on i + 3 makes sure the second unit is complete before it is read. D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size() && unit_at(i + 2) >= 0xDC00 && unit_at(i + 2) < 0xE000) {
            c = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (unit_at(i + 2) - 0xDC00);
            i += 2;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            // A surrogate without its partner becomes the replacement character, and the unit
            // after it is decoded on its own.
            c = 0xFFFD;
        }
        append_utf8(out, c);
    }
    return out;
}

// Values are separated by NUL; trailing separators go, inner ones become "/".
std::string join_values(std::string text)
{
    // Trailing NULs must go first, or "Rock\0Pop\0" would end as "Rock/Pop/" instead of
    // "Rock/Pop".
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    for (char& c : text)
        if (c == '\0')
            c = '/';
    return text;
}

// The first byte selects the encoding and the rest is the text. An empty frame or an unknown
// encoding byte gives nothing, while an encoding byte alone gives an empty string.
std::optional<std::string> decode_text_frame(std::string_view data)
{
    if (data.empty())
        return std::nullopt;
    std::string_view body = data.substr(1);
    switch (data[0]) {
    case 0: {
        std::string out;
        // Each byte is its own code point here. It must be read as unsigned, or bytes from 0x80 up
        // could turn negative and widen to huge code points.
        for (unsigned char c : body)
            append_utf8(out, c);
        return join_values(std::move(out));
    }
    case 1: return join_values(decode_utf16(body, true));
    case 2: return join_values(decode_utf16(body, true));
    case 3: return join_values(http::utf8_lossy(body));
    default: return std::nullopt;
    }
}

// TXXX also starts with T, but its content holds a description before the value, so it is not
// decoded as plain text.
bool is_text_frame(std::string_view id) { return !id.empty() && id[0] == 'T' && id != "TXXX"; }

struct FrameHeader {
    std::string id;
    std::uint32_t size = 0;
    std::uint16_t flags = 0;
};

// `at` must hold a full header, six bytes in version 2.2 and ten otherwise; read_frames checks
// this before calling.
std::optional<FrameHeader> frame_header(std::string_view at, int version)
{
    const std::size_t id_size = version == 2 ? 3 : 4;
    std::string_view id = at.substr(0, id_size);
    if (id[0] == '\0' || !is_frame_id(id))
        return std::nullopt;  // padding, or bytes that are no frame
    FrameHeader header;
    header.id = version == 2 ? v22_frame_id(id) : std::string(id);
    if (version == 2) {
        // The size has three bytes here, so a zero byte in front makes the four that big_endian
        // reads: 00 01 00 is 256. This header has no flags, which stay 0.
        header.size = big_endian(std::string(1, '\0') + std::string(at.substr(3, 3)));
        return header;
    }
    if (version == 4) {
        auto size = synchsafe(at.substr(4, 4));
        // A byte with its top bit set cannot belong to a synchsafe size, so such a size is read as
        // a plain number: 00 00 00 C8 is 200.
        header.size = size ? *size : big_endian(at.substr(4, 4));
    } else {
        header.size = big_endian(at.substr(4, 4));
    }
    header.flags = std::uint16_t((static_cast<unsigned char>(at[8]) << 8) | static_cast<unsigned char>(at[9]));
    return header;
}

// The frame's content after its flag-driven extras; nothing when it is
// compressed or encrypted (kept, but not as text).
std::optional<std::string> frame_content(std::string_view data, const FrameHeader& header, int version, bool tag_unsynchronised)
{
    if (version == 3) {
        if (header.flags & 0x00C0)
            return std::nullopt;
        // Drops the group byte that stands before the content. The min keeps substr from throwing
        // on an empty frame.
        if (header.flags & 0x0020)
            data = data.substr(std::min<std::size_t>(1, data.size()));
        return std::string(data);
    }
    if (version == 4) {
        if (header.flags & 0x000C)
            return std::nullopt;
        if (header.flags & 0x0040)
            data = data.substr(std::min<std::size_t>(1, data.size()));
        // The four-byte length field follows the group byte, so it is cut after it.
        if (header.flags & 0x0001)
            data = data.substr(std::min<std::size_t>(4, data.size()));
        if ((header.flags & 0x0002) || tag_unsynchronised)
            return resynchronise(data);
    }
    return std::string(data);
}

std::vector<Frame> read_frames(std::string_view body, int version, bool tag_unsynchronised)
{
    std::vector<Frame> frames;
    const std::size_t header_size = version == 2 ? 6 : 10;
    std::size_t at = 0;
    while (at + header_size <= body.size()) {
        auto header = frame_header(body.substr(at, header_size), version);
        // The loop condition guarantees that the subtraction cannot wrap. A frame that claims more
        // than is left ends the list, and the frames before it are kept: with 30 bytes at offset 0
        // and a ten-byte header, a size of 21 stops here.
        if (!header || header->size > body.size() - at - header_size)
            break;
        std::string_view data = body.substr(at + header_size, header->size);
        Frame frame { header->id, std::nullopt };
        if (is_text_frame(frame.id))
            if (auto content = frame_content(data, *header, version, tag_unsynchronised))
                frame.text = decode_text_frame(*content);
        // Frames without text are added too, so Tag::first can still tell that they are present.
        frames.push_back(std::move(frame));
        at += header_size + header->size;
    }
    return frames;
}

// Where the frames start after an extended header, or nothing when it does not fit.
std::optional<std::size_t> frames_offset(std::string_view body, int version, unsigned flags)
{
    if (!(flags & 0x40) || version == 2)
        return 0;
    if (body.size() < 4)
        return std::nullopt;
    // Version 2.3 leaves the size field's own four bytes out of the count, so a stored 6 skips 10;
    // version 2.4 counts them. The sum is 64-bit so that it cannot wrap. An invalid synchsafe size
    // becomes UINT32_MAX, which is larger than a body can be with its 28-bit size, and so fails
    // below.
    std::uint64_t skip = version == 3 ? std::uint64_t(big_endian(body)) + 4 : synchsafe(body).value_or(UINT32_MAX);
    if (skip > body.size())
        return std::nullopt;
    return std::size_t(skip);
}

Result<Tag> read_id3v2(const ReadAt& read, std::uint64_t offset)
{
    auto header = read(offset, kHeaderSize);
    if (!header || !header->starts_with("ID3"))
        return fail("no ID3v2 tag");
    int version = static_cast<unsigned char>((*header)[3]);
    unsigned flags = static_cast<unsigned char>((*header)[5]);
    if (version < 2 || version > 4)
        return fail("unsupported ID3v2 version 2." + std::to_string(version));
    // In version 2.2 this bit means compression; in the later versions it announces an extended
    // header.
    if (version == 2 && (flags & 0x40))
        return fail("compressed ID3v2.2 tags are not supported");
    auto size = synchsafe(std::string_view(*header).substr(6, 4));
    if (!size)
        return fail("invalid ID3v2 tag size");
    auto raw_body = read(offset + kHeaderSize, *size);
    if (!raw_body)
        return fail("the ID3v2 tag is truncated");
    const bool unsynchronised = flags & 0x80;
    // Before version 2.4 the zeros are removed from the whole body before any size inside it is
    // read. In 2.4 the sizes count the stored bytes, so frame_content does it for each frame
    // instead.
    std::string body = unsynchronised && version < 4 ? resynchronise(*raw_body) : std::move(*raw_body);
    auto start = frames_offset(body, version, flags);
    if (!start)
        return fail("invalid ID3v2 extended header");
    Tag tag;
    tag.version = version;
    tag.frames = read_frames(std::string_view(body).substr(*start), version, unsynchronised && version == 4);
    return tag;
}

// Walks the chunks of a RIFF (little-endian sizes) or FORM (big-endian) file
// for its "ID3 " chunk.
Result<Tag> read_from_container(const ReadAt& read, bool big)
{
    // Skips the container's id, its size and its form type, four bytes each.
    std::uint64_t offset = 12;
    for (std::uint64_t count = 0; count < kMaxContainerChunks; ++count) {
        auto chunk = read(offset, 8);
        if (!chunk)
            return fail("no ID3 chunk in the file");
        std::string_view id = std::string_view(*chunk).substr(0, 4);
        std::uint32_t size = big ? big_endian(std::string_view(*chunk).substr(4)) : little_endian(std::string_view(*chunk).substr(4));
        if (id == "ID3 " || id == "id3 ")
            return read_id3v2([&](std::uint64_t at, std::size_t length) -> std::optional<std::string> {
                // `at` is an offset in the file, so the chunk's start is taken off first. In a
                // chunk of 100 bytes the ten-byte header fits, but a body of 91 ends at 101 and is
                // refused.
                if (at - (offset + 8) + length > size)
                    return std::nullopt;  // the tag must lie inside its chunk
                return read(at, length);
            }, offset + 8);
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14. The cast
        // keeps the sum from wrapping at 32 bits.
        offset += 8 + std::uint64_t(size) + (size & 1);
    }
    return fail("no ID3 chunk in the file");
}

}

// The pointer leads into `frames`, so it holds only while the tag lives and its list is not
// changed.
const Frame* Tag::first(std::string_view id) const
{
    for (const auto& frame : frames)
        if (frame.id == id)
            return &frame;
    return nullptr;
}

Result<Tag> read_tag(const ReadAt& read)
{
    auto magic = read(0, 4);
    if (magic && magic->starts_with("ID3"))
        return read_id3v2(read, 0);
    if (magic && (*magic == "RIFF" || *magic == "FORM"))
        return read_from_container(read, *magic == "FORM");
    return fail("no ID3v2 tag");
}

Result<Tag> read_tag(std::string_view bytes)
{
    return read_tag([bytes](std::uint64_t offset, std::size_t length) -> std::optional<std::string> {
        // Comparing in two steps avoids offset + length, which could overflow. The tag holds
        // copies, so `bytes` need only last for the call.
        if (offset > bytes.size() || length > bytes.size() - offset)
            return std::nullopt;
        return std::string(bytes.substr(offset, length));
    });
}

}
