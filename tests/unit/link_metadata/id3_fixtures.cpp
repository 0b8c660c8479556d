/*
 * Builds ID3v2 tags and the files around them as raw byte strings, so that the reader is tested
 * against known bytes. Frames are encoded first and joined into a body, and the tag header is
 * written last because it holds the body's size. The WAVE and AIFF builders wrap a finished tag in
 * a chunk in the same way.
 */
#include "unit/link_metadata/id3_fixtures.hpp"

namespace corvanta::testing {

namespace {

// Puts the most significant byte first: 0x0102 in three bytes gives 00 01 02.
std::string big_endian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

std::string little_endian(std::uint32_t value)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

std::string frame_bytes(int version, const FixtureFrame& frame)
{
    // Version 2.2 frames have a three-byte size and no flags, so `flags` is ignored here.
    if (version == 2)
        return frame.id + big_endian(std::uint32_t(frame.content.size()), 3) + frame.content;
    // Version 2.4 stores frame sizes with seven bits per byte, version 2.3 with eight. Content of
    // 200 bytes gives 00 00 01 48 in the first and 00 00 00 C8 in the second.
    std::string size = version == 4 ? synchsafe_bytes(std::uint32_t(frame.content.size())) : big_endian(std::uint32_t(frame.content.size()), 4);
    return frame.id + size + big_endian(frame.flags, 2) + frame.content;
}

std::string chunk(const std::string& id, const std::string& data, bool big)
{
    std::string out = id + (big ? big_endian(std::uint32_t(data.size()), 4) : little_endian(std::uint32_t(data.size()))) + data;
    // Chunks start on even offsets. The pad byte is not counted in the size field: 1001 bytes of
    // data announce 1001 and occupy 1002.
    if (data.size() % 2)
        out += '\0';
    return out;
}

}

std::string text_content(const std::string& text, char encoding) { return std::string(1, encoding) + text; }

std::string utf16_content(const std::u16string& text)
{
    std::string out("\x01\xFF\xFE", 3);
    for (char16_t unit : text) {
        out += char(unit & 0xFF);
        out += char(unit >> 8);
    }
    return out;
}

std::string synchsafe_bytes(std::uint32_t value)
{
    std::string out;
    // Four bytes of seven bits hold values below 2^28; higher bits are dropped silently.
    for (int i = 3; i >= 0; --i)
        out += char((value >> (7 * i)) & 0x7F);
    return out;
}

std::string id3_tag(int version, const std::vector<FixtureFrame>& frames, std::uint8_t header_flags, std::size_t padding)
{
    std::string body;
    for (const auto& frame : frames)
        body += frame_bytes(version, frame);
    body += std::string(padding, '\0');
    // The size covers frames and padding but not the ten header bytes.
    return std::string("ID3") + char(version) + '\0' + char(header_flags) + synchsafe_bytes(std::uint32_t(body.size())) + body;
}

std::string unsynchronised_v23(const std::vector<FixtureFrame>& frames)
{
    // Drops the ten-byte header; a new one is written below because the inserted zeros change the
    // size.
    std::string plain = id3_tag(3, frames).substr(10);
    std::string body;
    for (char c : plain) {
        body += c;
        if (c == '\xFF')
            body += '\0';
    }
    // The explicit length is needed because the literal contains a zero byte.
    return std::string("ID3\x03\x00\x80", 6) + synchsafe_bytes(std::uint32_t(body.size())) + body;
}

std::string tagged_v23(const std::string& title, const std::string& artist, const std::string& album, const std::string& year)
{
    return id3_tag(3, { { "TIT2", text_content(title, 0) }, { "TPE1", text_content(artist, 0) }, { "TALB", text_content(album, 0) },
                          { "TYER", text_content(year, 0) } });
}

std::string wave_with_tag(const std::string& tag)
{
    std::string body = "WAVE" + chunk("fmt ", std::string(16, '\x01'), false) + chunk("data", silence(1001), false) + chunk("ID3 ", tag, false);
    return "RIFF" + little_endian(std::uint32_t(body.size())) + body;
}

std::string aiff_with_tag(const std::string& tag)
{
    std::string body = "AIFF" + chunk("COMM", std::string(18, '\x02'), true) + chunk("ID3 ", tag, true);
    return "FORM" + big_endian(std::uint32_t(body.size()), 4) + body;
}

std::string silence(std::size_t size)
{
    std::string out(size, '\0');
    // Puts 0xFF at offsets 0, 417, 834 and so on, with zeros between, so neither "ID3" nor "TAG"
    // can occur. A size of zero gives an empty string.
    for (std::size_t i = 0; i < size; i += 417)
        out[i] = '\xFF';
    return out;
}

std::string id3v1_trailer(const std::string& title)
{
    std::string out = "TAG" + title;
    // Pads with zeros to 128 bytes, and cuts a title longer than 125.
    out.resize(128, '\0');
    return out;
}

}
