#pragma once
// Small text helpers shared by the converters.
#include <cstddef>
#include <string>
#include <string_view>

namespace corvanta::convert {

// Deepest nesting any converter builds or walks; deeper input is refused (or,
// for markup, flattened) instead of exhausting the stack.
inline constexpr int max_nesting_depth = 512;

// Strips Unicode white space (the White_Space property) from both ends.
std::string_view trim_unicode(std::string_view text);

inline constexpr char32_t invalid_code_point = 0xFFFFFFFF;

// The code point that `text` (not empty) begins with and, in `length`, the
// size of its sequence; invalid_code_point (length 1) for a broken sequence.
char32_t decode_utf8(std::string_view text, size_t& length);

// The text with every broken UTF-8 sequence replaced by U+FFFD.
std::string valid_utf8(std::string_view text);

// `text` between double quotes with backslash escapes for quote, backslash,
// line feed, carriage return and tab; other control characters are written
// by `control_format` (a printf format taking the byte, e.g. "\\u%04X").
std::string double_quoted(std::string_view text, const char* control_format);

// Replaces every occurrence of `from` (not empty) by `to`.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

// "line L, column C" of a byte offset, counting from 1.
std::string line_and_column(std::string_view text, size_t offset);

}

namespace corvanta::convert {

// JSON text with every number's exponent in its shortest spelling that reads
// back ("1.5e-7", "1e21" for the writer's "1.5e-07", "1e+21"); strings are
// left alone.
std::string tidy_exponents(std::string_view json_text);

}
