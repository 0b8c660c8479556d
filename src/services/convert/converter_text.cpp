/*
 * Text helpers for the converters: UTF-8 decoding and repair, trimming, quoting, replacement,
 * error positions and the tidying of JSON exponents. decode_utf8() is the base of the Unicode
 * ones: trim_unicode() and valid_utf8() step through text by the length it reports, which is at
 * least 1, so they move forward even over broken bytes. The functions keep no state between calls.
 */
#include "services/convert/converter_text.hpp"

#include "support/utf8.hpp"

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace corvanta::convert {

namespace {

bool is_white_space(char32_t code)
{
    return (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0xA0 || code == 0x1680
        || (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 || code == 0x202F
        || code == 0x205F || code == 0x3000;
}

// Size of the white-space character that ends `text`, or 0.
size_t trailing_space_size(std::string_view text)
{
    // `text` must not be empty, or this subtraction wraps. The loop below steps back over at most
    // three continuation bytes, as a UTF-8 sequence has no more than four bytes.
    size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && (static_cast<uint8_t>(text[start]) & 0xC0) == 0x80)
        --start;
    size_t length = 0;
    char32_t code = decode_utf8(text.substr(start), length);
    // The sequence must reach exactly to the end. For "a" followed by E3 80 80 (U+3000), start is
    // 1 and length 3, which gives 4, the text's size. A stray 0x85 after "a" decodes as "a" with
    // length 1, falls short and is not taken for white space.
    return start + length == text.size() && is_white_space(code) ? length : 0;
}

}

char32_t decode_utf8(std::string_view text, size_t& length)
{
    length = utf8::sequence_length(text);
    if (length == 0) {
        length = 1;
        return invalid_code_point;
    }
    auto lead = static_cast<uint8_t>(text[0]);
    if (length == 1)
        return lead;
    // The mask keeps the lead byte's payload bits, 0x0F for three bytes. E2 82 AC gives 0x2, then
    // 0x82, then 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<uint8_t>(text[i]) & 0x3F);
    return code;
}

// The result is a view into the caller's text, so it lives only as long as that text. A broken
// byte counts as content and stops the trimming.
std::string_view trim_unicode(std::string_view text)
{
    while (!text.empty()) {
        size_t length = 0;
        if (!is_white_space(decode_utf8(text, length)))
            break;
        text.remove_prefix(length);
    }
    while (!text.empty()) {
        size_t length = trailing_space_size(text);
        if (length == 0)
            break;
        text.remove_suffix(length);
    }
    return text;
}

std::string valid_utf8(std::string_view text)
{
    if (utf8::is_valid(text))
        return std::string(text);
    std::string result;
    // A broken position advances by one byte, so one damaged sequence can yield several
    // replacement characters.
    for (size_t offset = 0, length = 0; offset < text.size(); offset += length) {
        if (decode_utf8(text.substr(offset), length) == invalid_code_point)
            result += "\xEF\xBF\xBD";
        else
            result.append(text.substr(offset, length));
    }
    return result;
}

std::string double_quoted(std::string_view text, const char* control_format)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            // The cast matters where char is signed: bytes from 0x80 up would be negative, pass as
            // control characters and break UTF-8 sequences apart.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escape[16];
                std::snprintf(escape, sizeof escape, control_format, static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    result.reserve(text.size());
    size_t position = 0;
    // The search resumes after the match in the input, so inserted text is not scanned again:
    // "aaa" with "aa" replaced by "b" gives "ba". An empty `from` would never advance.
    for (size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, position)) {
        result.append(text.substr(position, found - position)).append(to);
        position = found + from.size();
    }
    result.append(text.substr(position));
    return result;
}

std::string line_and_column(std::string_view text, size_t offset)
{
    size_t line = 1;
    size_t line_start = 0;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - line_start + 1);
}

}

namespace corvanta::convert {

std::string tidy_exponents(std::string_view json_text)
{
    auto digit_at = [&](size_t i) { return i < json_text.size() && std::isdigit(static_cast<unsigned char>(json_text[i])); };
    std::string out;
    out.reserve(json_text.size());
    bool in_string = false;
    for (size_t i = 0; i < json_text.size(); ++i) {
        char c = json_text[i];
        out += c;
        if (in_string) {
            // The escaped character is copied along with its backslash, so an escaped quote does
            // not end the string.
            if (c == '\\' && i + 1 < json_text.size())
                out += json_text[++i];
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if ((c == 'e' || c == 'E') && i > 0 && digit_at(i - 1)) {
            // Outside strings an "e" after a digit starts a number's exponent.
            if (i + 1 < json_text.size() && (json_text[i + 1] == '+' || json_text[i + 1] == '-') && json_text[++i] == '-')
                out += '-';
            // Leading zeros are dropped only while another digit follows, so "1e+00" becomes "1e0"
            // and keeps a digit. The main loop copies the digits that are left.
            while (digit_at(i + 1) && json_text[i + 1] == '0' && digit_at(i + 2))
                ++i;
        }
    }
    return out;
}

}
