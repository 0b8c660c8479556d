#pragma once
// Points per pattern kind, the priority boost, and the shortening of long texts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace corvanta::lang_detect {

// Indexed by PatternKind. Kind 23 marks other languages' constructs.
inline constexpr std::array<std::int32_t, 24> KIND_POINTS = {
    1, 1, 1, 5, 5, 2, 3, 3, 3, 3, 3, 3, 4, 2, 5, 3, 2, 2, 2, 2, 4, 1, 2, -20,
};

// Texts of more than this many lines are shortened before scoring.
inline constexpr std::size_t SHORTEN_ABOVE_LINES = 100;

// Keeps, in order, the lines equal to one of the first tenth (rounded down).
std::vector<std::string_view> keep_near_top_lines(std::span<const std::string_view> lines);

// Raises the score of the language at `position` of a priority list of
// `count` names by (count - position) * 0.1 + 1, in single precision, and
// truncates toward zero, saturating at the 32-bit limits.
std::int32_t boost_score(std::int32_t score, std::size_t position, std::size_t count);

// A sum of line scores, saturated to 32 bits instead of wrapping.
std::int32_t saturate(std::int64_t total);

}
