#pragma once
// The low-level strict reader of JSON text: one byte position, the syntax
// errors with " at line L column C", and the depth limit of 127 nested arrays
// and objects. The record, list and value readers are built on it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "models/json_messages.hpp"

namespace corvanta::models {

enum class SyntaxError {
    EofWhileParsingList, EofWhileParsingObject, EofWhileParsingString, EofWhileParsingValue,
    ExpectedColon, ExpectedListCommaOrEnd, ExpectedObjectCommaOrEnd, ExpectedSomeIdent,
    ExpectedSomeValue, InvalidEscape, InvalidNumber, NumberOutOfRange, InvalidUnicodeCodePoint,
    ControlCharacterWhileParsingString, KeyMustBeAString, LoneLeadingSurrogateInHexEscape,
    TrailingComma, TrailingCharacters, UnexpectedEndOfHexEscape, RecursionLimitExceeded,
};

// A number as read: non-negative integers as unsigned, negative ones as signed,
// everything else (fraction, exponent, beyond 64 bits, "-0") as a double.
struct ParsedNumber {
    enum class Kind { Unsigned, Signed, Float } kind = Kind::Unsigned;
    std::uint64_t unsigned_value = 0;
    std::int64_t signed_value = 0;
    double float_value = 0;
};

std::string describe_number(const ParsedNumber& number);

class JsonTextReader {
public:
    explicit JsonTextReader(std::string_view text) : m_text(text) {}

    // Skips white space and answers the next byte without taking it.
    std::optional<unsigned char> peek_after_whitespace();
    std::optional<unsigned char> peek() const;
    void eat() { ++m_index; }

    // Failures positioned at the current byte, or one past it.
    ReadFailure error(SyntaxError code) const;
    ReadFailure peek_error(SyntaxError code) const;
    // Gives an unpositioned failure the current position.
    ReadFailure fix_position(ReadFailure failure) const;
    // Reads the value that starts here to describe it against `expected`.
    ReadFailure peek_invalid_type(std::string_view expected);

    ReadStatus parse_ident(std::string_view rest);
    // After an optional "-" has been taken.
    ReadResult<ParsedNumber> parse_number(bool positive);
    // After the opening quotation mark.
    ReadStatus parse_string(std::string& out);
    ReadStatus skip_value();

    // Around a "[" or "{" that is read as a record, list or value.
    ReadStatus enter_nesting();
    void leave_nesting() { ++m_remaining_depth; }

    // Element and member steps: true when one follows (positioned at it).
    ReadResult<bool> next_element(bool& first) { return next_entry(first, true); }
    ReadResult<bool> next_member(bool& first) { return next_entry(first, false); }
    ReadStatus member_colon();
    ReadStatus end_sequence();
    ReadStatus end_map();
    ReadStatus end_document();

private:
    ReadResult<bool> next_entry(bool& first, bool sequence);
    ReadResult<std::string> describe_next_value();
    ReadFailure failure_at(SyntaxError code, std::size_t index) const;
    ReadStatus scan_string(std::string* out);
    ReadStatus scan_escape(std::string* out);
    ReadResult<std::uint16_t> hex_escape();
    struct NumberShape {
        std::size_t integer_end;
        bool is_float;
    };
    ReadResult<NumberShape> scan_number(bool skipping);
    ReadStatus skip_number()
    {
        auto shape = scan_number(true);
        return shape ? ReadStatus {} : std::unexpected(shape.error());
    }
    ReadStatus skip_scalar(unsigned char first);
    ReadResult<double> parse_float(std::size_t start, bool positive);

    std::string_view m_text;
    std::size_t m_index = 0;
    int m_remaining_depth = 128;
};

}
