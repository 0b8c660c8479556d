// Numbers and the skipping of values that no field asks for.
#include "models/json_text_reader.hpp"
#include "support/result.hpp"

#include <charconv>
#include <limits>

namespace corvanta::models {

namespace {

// The bounds test comes first, so callers may ask about an index at or past the end and get false.
bool digit_at(std::string_view text, std::size_t index)
{
    return index < text.size() && text[index] >= '0' && text[index] <= '9';
}

// Whether a decimal text too large or too small for a double is large:
// the position of its first significant digit plus its exponent.
bool overflows(std::string_view number)
{
    // The text has no sign, since scan_number accepts only a digit at its start. For 1e400 the
    // position is 1 and the sum 401, so it is large; for 0.001e-400 the position is -2 and the sum
    // -402, so it is small.
    std::size_t e = number.find_first_of("eE");
    std::string_view mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view text = number.substr(e + 1);
        bool negative = !text.empty() && text.front() == '-';
        if (!text.empty() && (text.front() == '-' || text.front() == '+'))
            text.remove_prefix(1);
        // The cap keeps an exponent of any length from overflowing long long.
        for (char c : text)
            exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
        exponent = negative ? -exponent : exponent;
    }
    std::size_t point = mantissa.find('.');
    std::size_t integer_digits = point == std::string_view::npos ? mantissa.size() : point;
    std::size_t first = mantissa.find_first_not_of("0.");
    // A mantissa of zeros alone stays zero whatever the exponent.
    if (first == std::string_view::npos)
        return false;
    // Digits before the point count up and zeros right after it count down: 123.4 gives 3, 0.5
    // gives 0, 0.001 gives -2. The extra 1 takes out the point itself.
    long long magnitude = first < integer_digits ? static_cast<long long>(integer_digits - first)
                                                 : -static_cast<long long>(first - integer_digits - 1);
    return magnitude + exponent > 0;
}

}

// Checks the form of a number and moves past it. A skipped number reports an
// early end as "invalid number", a read one as "EOF while parsing a value".
ReadResult<JsonTextReader::NumberShape> JsonTextReader::scan_number(bool skipping)
{
    const SyntaxError early_end = skipping ? SyntaxError::InvalidNumber : SyntaxError::EofWhileParsingValue;
    if (m_index >= m_text.size())
        return std::unexpected(error(early_end));
    char first = m_text[m_index++];
    if (first == '0') {
        // A leading zero must stand alone: 01 is refused, while 0 and 0.5 pass.
        if (digit_at(m_text, m_index))
            return std::unexpected(peek_error(SyntaxError::InvalidNumber));
    } else if (first < '1' || first > '9') {
        return std::unexpected(error(SyntaxError::InvalidNumber));
    }
    while (digit_at(m_text, m_index))
        ++m_index;
    // The end of the integer digits is noted before any fraction or exponent, so that parse_number
    // can convert that part by itself.
    NumberShape shape { m_index, false };
    if (peek() == '.') {
        eat();
        // A point needs a digit after it: 1.x is an invalid number, while 1. at the end of the
        // text gets the early-end error.
        if (!digit_at(m_text, m_index))
            return std::unexpected(peek_error(peek() ? SyntaxError::InvalidNumber : early_end));
        while (digit_at(m_text, m_index))
            ++m_index;
        shape.is_float = true;
    }
    if (peek() == 'e' || peek() == 'E') {
        eat();
        if (peek() == '+' || peek() == '-')
            eat();
        if (m_index >= m_text.size())
            return std::unexpected(error(early_end));
        // The index moves on even if the test fails, so the error is raised with the offending
        // character already passed.
        if (!digit_at(m_text, m_index++))
            return std::unexpected(error(SyntaxError::InvalidNumber));
        while (digit_at(m_text, m_index))
            ++m_index;
        shape.is_float = true;
    }
    // What follows is left to the caller: 12x ends here with m_index on the x.
    return shape;
}

// Expects m_index on the first digit, with any minus already consumed and reported as positive ==
// false.
ReadResult<ParsedNumber> JsonTextReader::parse_number(bool positive)
{
    std::size_t start = m_index;
    NumberShape shape = TRY(scan_number(false));
    ParsedNumber number;
    std::uint64_t value = 0;
    auto [end, status] = std::from_chars(m_text.data() + start, m_text.data() + shape.integer_end, value);
    // 18446744073709551615 still fits; one more makes from_chars report out of range, and the same
    // text is then read as a double.
    if (shape.is_float || status != std::errc()) {
        auto parsed = parse_float(start, positive);
        if (!parsed)
            return std::unexpected(parsed.error());
        number.kind = ParsedNumber::Kind::Float;
        number.float_value = *parsed;
    } else if (positive) {
        number.unsigned_value = value;
    } else if (value == 0 || value > std::uint64_t(1) << 63) {
        // Minus zero needs a double to keep its sign, and a magnitude above 2^63 has no
        // std::int64_t.
        number.kind = ParsedNumber::Kind::Float;
        number.float_value = -static_cast<double>(value);
    } else {
        number.kind = ParsedNumber::Kind::Signed;
        // Unsigned subtraction wraps, so 5 becomes -5 and 2^63 becomes the smallest std::int64_t
        // without signed overflow.
        number.signed_value = static_cast<std::int64_t>(0 - value);
    }
    return number;
}

ReadResult<double> JsonTextReader::parse_float(std::size_t start, bool positive)
{
    // Relies on scan_number having left m_index just past the number.
    std::string_view text = m_text.substr(start, m_index - start);
    double value = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars gives the same status for too large and too small, so overflows decides: 1e400 is
    // an error, 1e-400 becomes zero and still takes its sign below.
    if (status == std::errc::result_out_of_range) {
        if (overflows(text))
            return std::unexpected(error(SyntaxError::NumberOutOfRange));
        value = 0;
    }
    return positive ? value : -value;
}

// The caller has only peeked at first, so each case consumes it before passing on the rest. A
// digit stays in place, because skip_number starts on the first digit, just as it does after a
// minus.
ReadStatus JsonTextReader::skip_scalar(unsigned char first)
{
    switch (first) {
    case 'n': eat(); return parse_ident("ull");
    case 't': eat(); return parse_ident("rue");
    case 'f': eat(); return parse_ident("alse");
    case '-': eat(); return skip_number();
    case '"': eat(); return scan_string(nullptr);
    default: break;
    }
    if (first >= '0' && first <= '9')
        return skip_number();
    return std::unexpected(peek_error(SyntaxError::ExpectedSomeValue));
}

// Skips one value of any depth without recursion: the open arrays and objects
// are kept as a string of "[" and "{" bytes.
ReadStatus JsonTextReader::skip_value()
{
    // For [1,{"a":2}] this grows to "[", then "[{", and shrinks back to empty, which ends the
    // skip.
    std::string open;
    for (;;) {
        auto c = peek_after_whitespace();
        if (!c)
            return std::unexpected(peek_error(SyntaxError::EofWhileParsingValue));
        // True once the innermost container has a finished element; false right after an opening
        // bracket, where a comma may not stand.
        bool accept_comma = true;
        if (*c == '[' || *c == '{') {
            eat();
            open.push_back(static_cast<char>(*c));
            accept_comma = false;
        } else if (auto status = skip_scalar(*c); !status) {
            return status;
        } else if (open.empty()) {
            return {};
        }
        // Close finished containers until one takes a further element.
        for (;;) {
            auto next = peek_after_whitespace();
            // Never empty here: a scalar outside any container has already returned, and the loop
            // returns when the last one closes.
            char frame = open.back();
            if (!next)
                return std::unexpected(peek_error(frame == '[' ? SyntaxError::EofWhileParsingList
                                                               : SyntaxError::EofWhileParsingObject));
            if (*next == ',' && accept_comma) {
                eat();
                break;
            }
            if (*next != (frame == '[' ? ']' : '}')) {
                if (accept_comma)
                    return std::unexpected(peek_error(frame == '[' ? SyntaxError::ExpectedListCommaOrEnd
                                                                   : SyntaxError::ExpectedObjectCommaOrEnd));
                // Right after an opening bracket this is the first element or key. A stray comma,
                // as in [,1], also gets here and is refused by the value or key check that
                // follows.
                break;
            }
            eat();
            open.pop_back();
            if (open.empty())
                return {};
            // The container just closed is itself a finished element of the one around it.
            accept_comma = true;
        }
        // In an object the key and colon are consumed here, so the outer loop always starts at a
        // value. After a trailing comma, as in {"a":1,}, the closing brace fails the quote test.
        if (open.back() == '{') {
            auto quote = peek_after_whitespace();
            if (!quote)
                return std::unexpected(peek_error(SyntaxError::EofWhileParsingObject));
            if (*quote != '"')
                return std::unexpected(peek_error(SyntaxError::KeyMustBeAString));
            eat();
            if (auto status = scan_string(nullptr); !status)
                return status;
            if (auto status = member_colon(); !status)
                return status;
        }
    }
}

}
