#pragma once
// The one UTF-8 well-formedness rule (no overlong forms, no surrogates,
// nothing past U+10FFFF) for every text that comes from outside.
#include <cstddef>
#include <string_view>

namespace corvanta::utf8 {

// Length of the well-formed sequence at the start of `text`, or 0 when the
// text is empty or its first byte starts no well-formed sequence.
std::size_t sequence_length(std::string_view text);

// Offset of the first byte that starts no well-formed sequence, or
// std::string_view::npos when the whole text is valid.
std::size_t invalid_offset(std::string_view text);

inline bool is_valid(std::string_view text) { return invalid_offset(text) == std::string_view::npos; }

}
