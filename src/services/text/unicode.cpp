/*
 * Walks UTF-8 text one code point at a time on top of ICU's macros and character data. The
 * functions that split, trim, count or cut by characters share decode_utf8_at as their single
 * step, so they agree on where a character ends and on how bad bytes count. The string_view
 * results point into the caller's text and live no longer than it does. Lower-casing instead goes
 * through a UTF-16 copy, and lines are found by plain byte search.
 */
#include "services/text/unicode.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace corvanta::text {

char32_t decode_utf8_at(std::string_view text, std::size_t& offset)
{
    int32_t index = static_cast<int32_t>(offset);
    UChar32 character = 0;
    // U8_NEXT reads without a bounds check on the first byte, so offset must be below the size. It
    // moves on by at least one byte even for ill-formed input, which is what lets the callers'
    // loops end.
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index, static_cast<int32_t>(text.size()), character);
    offset = static_cast<std::size_t>(index);
    return character < 0 ? U'\uFFFD' : static_cast<char32_t>(character);
}

bool is_white_space(char32_t character) { return u_isUWhiteSpace(static_cast<UChar32>(character)); }

std::vector<std::string_view> split_white_space(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t offset = 0;
    std::size_t word_start = std::string_view::npos;
    while (offset < text.size()) {
        // The start of the character is kept because decoding moves offset past it. For "ab c" the
        // blank is seen at 2, giving the word 0..2, and the next word starts at 3.
        std::size_t at = offset;
        bool blank = is_white_space(decode_utf8_at(text, offset));
        if (blank && word_start != std::string_view::npos) {
            words.push_back(text.substr(word_start, at - word_start));
            word_start = std::string_view::npos;
        } else if (!blank && word_start == std::string_view::npos) {
            word_start = at;
        }
    }
    if (word_start != std::string_view::npos)
        words.push_back(text.substr(word_start));
    return words;
}

std::string_view trim_white_space(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t offset = 0;
    bool seen = false;
    while (offset < text.size()) {
        std::size_t at = offset;
        if (!is_white_space(decode_utf8_at(text, offset))) {
            if (!seen)
                begin = at;
            seen = true;
            end = offset;
        }
    }
    return seen ? text.substr(begin, end - begin) : std::string_view();
}

std::string to_lower(std::string_view text)
{
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toLower(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

std::size_t char_count(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count)
        decode_utf8_at(text, offset);
    return count;
}

std::string_view first_chars(std::string_view text, std::size_t count)
{
    std::size_t offset = 0;
    for (std::size_t taken = 0; taken < count && offset < text.size(); ++taken)
        decode_utf8_at(text, offset);
    return text.substr(0, offset);
}

std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        // Testing end > start keeps the look-back inside this line, and inside the text when it
        // begins with "\n".
        std::size_t line_end = (end > start && text[end - 1] == '\r') ? end - 1 : end;
        lines.push_back(text.substr(start, line_end - start));
        start = end + 1;
    }
    return lines;
}

void append_utf8(std::string& out, char32_t character)
{
    uint8_t buffer[4];
    int32_t length = 0;
    UBool error = false;
    // The macro sets error for surrogates and values above 0x10FFFF, and then nothing is appended.
    U8_APPEND(buffer, length, 4, static_cast<UChar32>(character), error);
    if (!error)
        out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

}
