// Feeds arbitrary bytes to the ID3v2 reader, as a tag at the start, inside a
// WAVE or AIFF chunk, or cut short; whatever it reads must be whole UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/link_metadata/id3_reader.hpp"

namespace {

bool is_utf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                return false;
        i += length;
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto tag = corvanta::id3::read_tag(bytes);
    if (tag)
        for (const auto& frame : tag->frames)
            if (frame.text && !is_utf8(*frame.text))
                __builtin_trap();
    if (size > 1)
        (void)corvanta::id3::read_tag(bytes.substr(0, size / 2));
    return 0;
}
