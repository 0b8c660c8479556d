#pragma once
// UTF-8 checks for texts that come from outside (stored rows may hold any
// bytes) and the replacement of broken sequences on output.
#include <string>
#include <string_view>

namespace corvanta::models {

bool is_valid_utf8(std::string_view text);

void append_utf8(std::string& out, char32_t code_point);

// Length of the well-formed sequence at the start of `text`, or 0 when the
// first byte starts no well-formed sequence.
std::size_t utf8_sequence_length(std::string_view text);

}
