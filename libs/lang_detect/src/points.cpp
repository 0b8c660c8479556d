/*
 * Holds the arithmetic around scoring: thinning a long text to lines that recur from its top,
 * weighting a score by its place in a priority list, and clamping sums to 32 bits.
 */
#include "lang_detect/src/points.hpp"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace corvanta::lang_detect {

std::vector<std::string_view> keep_near_top_lines(std::span<const std::string_view> lines)
{
    // Fewer than 10 lines give a top of 0 and so an empty result; 105 lines give 10.
    std::size_t top = lines.size() / 10;
    std::unordered_set<std::string_view> top_lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(top));
    std::vector<std::string_view> kept;
    for (std::string_view line : lines) {
        if (top_lines.contains(line))
            kept.push_back(line);
    }
    return kept;
}

std::int32_t boost_score(std::int32_t score, std::size_t position, std::size_t count)
{
    // Single precision on purpose: 90 * 1.3 gives 116 here and 117 in double.
    float factor = static_cast<float>(count - position) * 0.1f + 1.0f;
    // At position 5 of 10 the factor is 1.5, so 7 becomes 10 and -7 becomes -10: a negative score
    // is pushed further down.
    float boosted = static_cast<float>(score) * factor;
    if (boosted >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (boosted <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(boosted);
}

std::int32_t saturate(std::int64_t total)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        total, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}
