/*
 * Moves one byte index through a JSON text and either takes the next piece of syntax or answers a
 * failure with its line and column. Callers peek at a byte, take it with `eat` and then call the
 * method for the rest, so `parse_ident` and `parse_string` start after the first byte. Arrays and
 * objects need a fixed order: `enter_nesting`, take the bracket, step with `next_element` or
 * `next_member`, `leave_nesting`, then the matching end call. Failures take their position from
 * the same index, so it matters how far a method has read before it fails.
 */
#include "models/json_text_reader.hpp"

#include <algorithm>
#include <charconv>

#include "models/utf8.hpp"
#include "support/result.hpp"
#include "support/utf8.hpp"

namespace corvanta::models {

namespace {

std::string_view message_of(SyntaxError code)
{
    switch (code) {
    case SyntaxError::EofWhileParsingList: return "EOF while parsing a list";
    case SyntaxError::EofWhileParsingObject: return "EOF while parsing an object";
    case SyntaxError::EofWhileParsingString: return "EOF while parsing a string";
    case SyntaxError::EofWhileParsingValue: return "EOF while parsing a value";
    case SyntaxError::ExpectedColon: return "expected `:`";
    case SyntaxError::ExpectedListCommaOrEnd: return "expected `,` or `]`";
    case SyntaxError::ExpectedObjectCommaOrEnd: return "expected `,` or `}`";
    case SyntaxError::ExpectedSomeIdent: return "expected ident";
    case SyntaxError::ExpectedSomeValue: return "expected value";
    case SyntaxError::InvalidEscape: return "invalid escape";
    case SyntaxError::InvalidNumber: return "invalid number";
    case SyntaxError::NumberOutOfRange: return "number out of range";
    case SyntaxError::InvalidUnicodeCodePoint: return "invalid unicode code point";
    case SyntaxError::ControlCharacterWhileParsingString:
        return "control character (\\u0000-\\u001F) found while parsing a string";
    case SyntaxError::KeyMustBeAString: return "key must be a string";
    case SyntaxError::LoneLeadingSurrogateInHexEscape: return "lone leading surrogate in hex escape";
    case SyntaxError::TrailingComma: return "trailing comma";
    case SyntaxError::TrailingCharacters: return "trailing characters";
    case SyntaxError::UnexpectedEndOfHexEscape: return "unexpected end of hex escape";
    case SyntaxError::RecursionLimitExceeded: break;
    }
    return "recursion limit exceeded";
}

bool is_white_space(unsigned char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}

std::string describe_number(const ParsedNumber& number)
{
    switch (number.kind) {
    case ParsedNumber::Kind::Unsigned: return describe_unsigned(number.unsigned_value);
    case ParsedNumber::Kind::Signed: return describe_integer(number.signed_value);
    case ParsedNumber::Kind::Float: break;
    }
    return describe_float(number.float_value);
}

std::optional<unsigned char> JsonTextReader::peek() const
{
    if (m_index >= m_text.size())
        return std::nullopt;
    return static_cast<unsigned char>(m_text[m_index]);
}

std::optional<unsigned char> JsonTextReader::peek_after_whitespace()
{
    while (m_index < m_text.size() && is_white_space(static_cast<unsigned char>(m_text[m_index])))
        ++m_index;
    return peek();
}

// A second reader over the same text carries the other index, so `fix_position` can do the
// counting while this reader's own index stays where it is.
ReadFailure JsonTextReader::failure_at(SyntaxError code, std::size_t index) const
{
    ReadFailure failure { std::string(message_of(code)), false };
    JsonTextReader at(m_text);
    at.m_index = index;
    return at.fix_position(std::move(failure));
}

ReadFailure JsonTextReader::error(SyntaxError code) const
{
    return failure_at(code, m_index);
}

// Counts the peeked byte in, which numbers columns from 1: for `[x` with the index at `x`, column
// 2. At the end of the text there is no byte to count, and the minimum keeps the index in range.
ReadFailure JsonTextReader::peek_error(SyntaxError code) const
{
    return failure_at(code, std::min(m_text.size(), m_index + 1));
}

ReadFailure JsonTextReader::fix_position(ReadFailure failure) const
{
    if (failure.positioned)
        return failure;
    std::size_t index = std::min(m_index, m_text.size());
    std::string_view before = m_text.substr(0, index);
    std::size_t last_newline = before.rfind('\n');
    std::size_t line_start = last_newline == std::string_view::npos ? 0 : last_newline + 1;
    auto line = 1 + std::count(before.begin(), before.begin() + line_start, '\n');
    failure.message += " at line " + std::to_string(line) + " column " + std::to_string(index - line_start);
    failure.positioned = true;
    return failure;
}

// Reads the value that starts here (so that its description can name it) and
// answers the type failure, or the syntax failure met while reading it.
ReadFailure JsonTextReader::peek_invalid_type(std::string_view expected)
{
    // Scalars are read to their end but brackets are not taken, so the position differs: where a
    // boolean is expected, the text `"ab"` fails at column 4 and `[1]` at column 0.
    auto found = describe_next_value();
    if (!found)
        return found.error();
    return fix_position(ReadFailure { invalid_type(*found, expected), false });
}

ReadResult<std::string> JsonTextReader::describe_next_value()
{
    // Zero stands for the end of the text; it starts no value, so it ends as "expected value".
    unsigned char c = peek().value_or(0);
    auto keyword = [&](std::string_view rest, std::string description) -> ReadResult<std::string> {
        eat();
        TRY_STATUS(parse_ident(rest));
        return description;
    };
    switch (c) {
    case 'n': return keyword("ull", "null");
    case 't': return keyword("rue", describe_bool(true));
    case 'f': return keyword("alse", describe_bool(false));
    case '[': return std::string("sequence");
    case '{': return std::string("map");
    case '"': {
        eat();
        std::string text;
        TRY_STATUS(parse_string(text));
        return describe_string(text);
    }
    default: break;
    }
    if (c != '-' && (c < '0' || c > '9'))
        return std::unexpected(peek_error(SyntaxError::ExpectedSomeValue));
    if (c == '-')
        eat();
    return describe_number(TRY(parse_number(c != '-')));
}

ReadStatus JsonTextReader::parse_ident(std::string_view rest)
{
    for (char expected : rest) {
        if (m_index >= m_text.size())
            return std::unexpected(error(SyntaxError::EofWhileParsingValue));
        // The index moves before the comparison, so the column includes the wrong byte: `nulx`
        // fails at column 4. What follows a complete word is not checked, and `nullx` leaves the
        // `x` to the caller.
        if (m_text[m_index++] != expected)
            return std::unexpected(error(SyntaxError::ExpectedSomeIdent));
    }
    return {};
}

ReadStatus JsonTextReader::enter_nesting()
{
    // The count starts at 128 and fails on reaching zero, so 127 levels pass and the 128th does
    // not.
    if (--m_remaining_depth == 0)
        return std::unexpected(peek_error(SyntaxError::RecursionLimitExceeded));
    return {};
}

// One step through an array or object: false at its closing bracket, true
// when an element (or a member's key) follows.
ReadResult<bool> JsonTextReader::next_entry(bool& first, bool sequence)
{
    const char close = sequence ? ']' : '}';
    auto c = peek_after_whitespace();
    if (!c)
        return std::unexpected(peek_error(sequence ? SyntaxError::EofWhileParsingList : SyntaxError::EofWhileParsingObject));
    // The bracket is left in place for `end_sequence` or `end_map` to take.
    if (*c == close)
        return false;
    if (*c == ',' && !first) {
        eat();
        c = peek_after_whitespace();
    } else if (first) {
        // A comma straight after the opening bracket also lands here. In `[,1]` it is left for the
        // element's reader to refuse; in an object it fails below as a key that is not a string.
        first = false;
    } else {
        return std::unexpected(peek_error(sequence ? SyntaxError::ExpectedListCommaOrEnd : SyntaxError::ExpectedObjectCommaOrEnd));
    }
    if (!c)
        return std::unexpected(peek_error(SyntaxError::EofWhileParsingValue));
    // Only reached after a comma, since a closing bracket without one has already returned false.
    if (*c == close)
        return std::unexpected(peek_error(SyntaxError::TrailingComma));
    if (!sequence && *c != '"')
        return std::unexpected(peek_error(SyntaxError::KeyMustBeAString));
    return true;
}

ReadStatus JsonTextReader::member_colon()
{
    auto c = peek_after_whitespace();
    if (!c)
        return std::unexpected(peek_error(SyntaxError::EofWhileParsingObject));
    if (*c != ':')
        return std::unexpected(peek_error(SyntaxError::ExpectedColon));
    eat();
    return {};
}

ReadStatus JsonTextReader::end_sequence()
{
    auto c = peek_after_whitespace();
    if (!c)
        return std::unexpected(peek_error(SyntaxError::EofWhileParsingList));
    if (*c == ']') {
        eat();
        return {};
    }
    // A comma can still be here when a record has filled all its fields and the array goes on. For
    // two fields, `[1,2,]` gives "trailing comma" and `[1,2,3]` gives "trailing characters".
    if (*c == ',') {
        eat();
        if (peek_after_whitespace() == ']')
            return std::unexpected(peek_error(SyntaxError::TrailingComma));
    }
    return std::unexpected(peek_error(SyntaxError::TrailingCharacters));
}

ReadStatus JsonTextReader::end_map()
{
    auto c = peek_after_whitespace();
    if (!c)
        return std::unexpected(peek_error(SyntaxError::EofWhileParsingObject));
    if (*c == '}') {
        eat();
        return {};
    }
    // Unlike `end_sequence`, this does not look at what follows the comma.
    return std::unexpected(peek_error(*c == ',' ? SyntaxError::TrailingComma : SyntaxError::TrailingCharacters));
}

ReadStatus JsonTextReader::end_document()
{
    if (peek_after_whitespace())
        return std::unexpected(peek_error(SyntaxError::TrailingCharacters));
    return {};
}

ReadStatus JsonTextReader::parse_string(std::string& out)
{
    // Lets a caller reuse one string for many keys. After a failure `out` may hold the part read
    // so far.
    out.clear();
    return scan_string(&out);
}

// Reads up to the closing quotation mark; `out` null only checks the text.
// Raw bytes must be valid UTF-8, which stored texts need not be.
ReadStatus JsonTextReader::scan_string(std::string* out)
{
    bool valid = true;
    std::size_t segment = m_index;
    for (;;) {
        while (m_index < m_text.size()) {
            auto c = static_cast<unsigned char>(m_text[m_index]);
            if (c == '"' || c == '\\' || c < 0x20)
                break;
            ++m_index;
        }
        if (m_index == m_text.size())
            return std::unexpected(error(SyntaxError::EofWhileParsingString));
        std::string_view raw = m_text.substr(segment, m_index - segment);
        // Each raw stretch can be checked alone, because it ends at an ASCII byte, which never
        // occurs inside a multi-byte UTF-8 sequence. The result is only remembered here, so a
        // missing end or a bad escape later in the string is reported first.
        valid = valid && utf8::is_valid(raw);
        if (out)
            out->append(raw);
        char c = m_text[m_index++];
        if (c == '"')
            break;
        if (c != '\\')
            return std::unexpected(error(SyntaxError::ControlCharacterWhileParsingString));
        if (auto status = scan_escape(out); !status)
            return status;
        segment = m_index;
    }
    if (!valid)
        return std::unexpected(error(SyntaxError::InvalidUnicodeCodePoint));
    return {};
}

ReadResult<std::uint16_t> JsonTextReader::hex_escape()
{
    // The subtraction is unsigned and relies on the index being at most the text size.
    if (m_text.size() - m_index < 4) {
        m_index = m_text.size();
        return std::unexpected(error(SyntaxError::EofWhileParsingString));
    }
    unsigned value = 0;
    bool valid = true;
    for (int i = 0; i < 4; ++i) {
        int digit = hex_digit(m_text[m_index + i]);
        valid = valid && digit >= 0;
        value = value * 16 + static_cast<unsigned>(std::max(digit, 0));
    }
    // All four bytes are taken before a bad digit is reported, so the position is past the whole
    // group.
    m_index += 4;
    if (!valid)
        return std::unexpected(error(SyntaxError::InvalidEscape));
    return static_cast<std::uint16_t>(value);
}

ReadStatus JsonTextReader::scan_escape(std::string* out)
{
    if (m_index >= m_text.size())
        return std::unexpected(error(SyntaxError::EofWhileParsingString));
    char c = m_text[m_index++];
    static constexpr std::string_view simple = "\"\\/bfnrt";
    static constexpr std::string_view decoded = "\"\\/\b\f\n\r\t";
    // The two strings run in parallel: `n` is at index 5 of `simple`, and index 5 of `decoded` is
    // the newline.
    if (auto at = simple.find(c); at != std::string_view::npos) {
        if (out)
            out->push_back(decoded[at]);
        return {};
    }
    if (c != 'u')
        return std::unexpected(error(SyntaxError::InvalidEscape));
    auto first = hex_escape();
    if (!first || !out)
        return first ? ReadStatus {} : std::unexpected(first.error());
    if (*first >= 0xDC00 && *first <= 0xDFFF)
        return std::unexpected(error(SyntaxError::LoneLeadingSurrogateInHexEscape));
    if (*first < 0xD800 || *first > 0xDBFF) {
        append_utf8(*out, *first);
        return {};
    }
    for (char expected : { '\\', 'u' }) {
        if (m_index >= m_text.size())
            return std::unexpected(error(SyntaxError::EofWhileParsingString));
        if (m_text[m_index++] != expected)
            return std::unexpected(error(SyntaxError::UnexpectedEndOfHexEscape));
    }
    auto second = hex_escape();
    if (!second)
        return std::unexpected(second.error());
    if (*second < 0xDC00 || *second > 0xDFFF)
        return std::unexpected(error(SyntaxError::LoneLeadingSurrogateInHexEscape));
    append_utf8(*out, 0x10000 + ((static_cast<char32_t>(*first) - 0xD800) << 10) + (*second - 0xDC00));
    return {};
}

}
