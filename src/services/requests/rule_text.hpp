#pragma once
// Text helpers of the rules and filters, on top of the shared text unit.
#include <string>
#include <string_view>

#include "services/text/unicode.hpp"

namespace corvanta::requests {

using text::trim_white_space;

// Empty or made only of White_Space characters.
bool is_blank(std::string_view text);

// Compares the Unicode lowercase forms; an empty needle is contained in everything.
bool contains_ignoring_case(std::string_view haystack, std::string_view needle);

// Byte offset of the code point after the one at offset (at least one byte on).
std::size_t next_code_point(std::string_view text, std::size_t offset);

}
