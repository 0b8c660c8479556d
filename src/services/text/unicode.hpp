#pragma once
// UTF-8 text by Unicode scalar values: white space (the
// White_Space property), full lower-casing, counting and cutting by
// characters, and the line rule shared by settings lists and previews.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::text {

bool is_white_space(char32_t character);

// The words between runs of white space; none for an all-blank text.
std::vector<std::string_view> split_white_space(std::string_view text);
// Without white space at both ends.
std::string_view trim_white_space(std::string_view text);

// Full Unicode lower-casing, independent of any locale.
std::string to_lower(std::string_view text);

std::size_t char_count(std::string_view text);
// The first `count` characters (the whole text when it is shorter).
std::string_view first_chars(std::string_view text, std::size_t count);

// Lines split at "\n"; a "\r" just before it goes with it; a final "\n" opens
// no empty line; an empty text has no lines.
std::vector<std::string_view> split_lines(std::string_view text);

// Decodes the scalar at `offset` and moves past it; invalid bytes give U+FFFD.
char32_t decode_utf8_at(std::string_view text, std::size_t& offset);

// Appends one scalar value as UTF-8.
void append_utf8(std::string& out, char32_t character);

}
