/*
 * Turns bytes into Base64 text and back, both directions resting on one alphabet. The encoder
 * reads it by index; the decoder uses a reverse table built from it at compile time. Each works on
 * groups of 24 bits, three bytes against four symbols, and treats an incomplete last group apart.
 * The decoder names a bad symbol by its byte value and offset.
 */
#include "services/text/base64.hpp"

#include <array>

namespace corvanta::text {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> decoding_table()
{
    std::array<int, 256> table {};
    // -1 marks bytes outside the alphabet. "=" is one of them, so padding in the wrong place fails
    // like any other foreign byte.
    table.fill(-1);
    for (std::size_t index = 0; index < alphabet.size(); ++index)
        table[static_cast<unsigned char>(alphabet[index])] = static_cast<int>(index);
    return table;
}

constexpr auto decoding = decoding_table();

Error invalid_symbol(char symbol, std::size_t offset)
{
    return Error(ErrorKind::Invalid, "Invalid symbol " + std::to_string(static_cast<unsigned char>(symbol)) + ", offset "
        + std::to_string(offset) + ".");
}

}

std::string base64_encode(std::span<const std::uint8_t> bytes, Padding padding)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t index = 0;
    for (; index + 3 <= bytes.size(); index += 3) {
        std::uint32_t group = (bytes[index] << 16) | (bytes[index + 1] << 8) | bytes[index + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            out.push_back(alphabet[(group >> shift) & 63]);
    }
    std::size_t rest = bytes.size() - index;
    if (rest > 0) {
        // The missing bytes count as zero bits: one byte gives two symbols, "M" becoming "TQ==",
        // and two give three.
        std::uint32_t group = bytes[index] << 16;
        if (rest == 2)
            group |= bytes[index + 1] << 8;
        out.push_back(alphabet[(group >> 18) & 63]);
        out.push_back(alphabet[(group >> 12) & 63]);
        if (rest == 2)
            out.push_back(alphabet[(group >> 6) & 63]);
        if (padding == Padding::With)
            out.append(rest == 1 ? "==" : "=");
    }
    return out;
}

Result<std::vector<std::uint8_t>> base64_decode(std::string_view text)
{
    // Empty text passes and decodes to no bytes.
    if (text.size() % 4 != 0)
        return fail(ErrorKind::Invalid, "Invalid input length.");
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t index = 0; index < text.size(); index += 4) {
        bool last = index + 4 == text.size();
        std::uint32_t group = 0;
        for (std::size_t offset = 0; offset < 4; ++offset) {
            char symbol = text[index + offset];
            bool pad_place = last && offset >= 4 - padding;
            int value = pad_place ? 0 : decoding[static_cast<unsigned char>(symbol)];
            if (value < 0)
                return std::unexpected(invalid_symbol(symbol, index + offset));
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        std::size_t kept = last ? 3 - padding : 3;
        // Bits that no output byte takes must be zero, so each byte sequence has one accepted
        // spelling: "TQ==" gives 0x4D0000 and passes, while "TR==" gives 0x4D1000 and is refused
        // at offset 1.
        if (last && padding > 0 && (group & (padding == 2 ? 0xFFFF : 0xFF)) != 0)
            return fail(ErrorKind::Invalid, "Invalid last symbol " + std::to_string(static_cast<unsigned char>(text[index + 3 - padding]))
                + ", offset " + std::to_string(index + 3 - padding) + ".");
        for (std::size_t byte = 0; byte < kept; ++byte)
            out.push_back(static_cast<std::uint8_t>((group >> (16 - 8 * byte)) & 0xFF));
    }
    return out;
}

}
