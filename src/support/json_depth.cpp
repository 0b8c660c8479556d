/*
 * Tracks bracket depth in one pass without parsing: with limit 2, "[[[" gives offset 2. A closing
 * bracket at depth 0 is ignored, which keeps the unsigned count from wrapping.
 */
#include "support/json_depth.hpp"

namespace corvanta {

std::optional<std::size_t> json_too_deep_at(std::string_view text, std::size_t limit)
{
    std::size_t depth = 0;
    std::optional<std::size_t> too_deep;
    for_each_structural(text, text.size(), [&](std::size_t at, char c) {
        if (c == '[' || c == '{') {
            if (++depth > limit)
                too_deep = at;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        return !too_deep;
    });
    return too_deep;
}

}
