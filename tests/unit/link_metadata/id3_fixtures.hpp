#pragma once
// ID3v2 tags and audio files built byte by byte for the tests.
#include <cstdint>
#include <string>
#include <vector>

namespace corvanta::testing {

struct FixtureFrame {
    std::string id;       // three characters for v2.2, four otherwise
    std::string content;  // raw frame content (for text: encoding byte + text)
    std::uint16_t flags = 0;
};

// A text frame's content in ISO-8859-1 (encoding 0) or UTF-8 (encoding 3).
std::string text_content(const std::string& text, char encoding = 3);
// UTF-16 with a little-endian byte-order mark (encoding 1).
std::string utf16_content(const std::u16string& text);

std::string synchsafe_bytes(std::uint32_t value);

// A whole tag; `header_flags` as in the tag header (0x80 unsynchronisation).
std::string id3_tag(int version, const std::vector<FixtureFrame>& frames, std::uint8_t header_flags = 0, std::size_t padding = 0);

// A v2.3 tag whose whole body is unsynchronised (each 0xFF followed by 0x00).
std::string unsynchronised_v23(const std::vector<FixtureFrame>& frames);

// The usual four frames of a v2.3 tag.
std::string tagged_v23(const std::string& title, const std::string& artist, const std::string& album, const std::string& year);

// A WAVE (RIFF) or AIFF (FORM) file with some audio and the tag in an "ID3 " chunk.
std::string wave_with_tag(const std::string& tag);
std::string aiff_with_tag(const std::string& tag);

// An MPEG-like body of `size` bytes that holds no tag.
std::string silence(std::size_t size);

// A 128-byte ID3v1 trailer.
std::string id3v1_trailer(const std::string& title);

}
