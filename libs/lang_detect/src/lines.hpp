#pragma once
// Splitting a text into the lines that the detector scores.
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::lang_detect {

// "\r\n" becomes "\n"; then each pair of line feeds, taken left to right,
// becomes one, so a run of k line feeds keeps k/2 rounded up. A lone "\r" stays.
std::string normalise_line_ends(std::string_view text);

// The pieces between line feeds; a final line feed leaves an empty last line,
// and the empty text is one empty line.
std::vector<std::string_view> split_lines(std::string_view text);

// Empty, or only Unicode White_Space.
bool is_blank(std::string_view line);

// The tokens between runs of Unicode White_Space.
std::vector<std::string_view> split_at_white_space(std::string_view line);

}
