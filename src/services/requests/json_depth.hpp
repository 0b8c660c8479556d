#pragma once
// Downloaded JSON is checked for depth before it is parsed, with a limit of
// its own.
#include "support/json_depth.hpp"

namespace corvanta::requests {

inline constexpr std::size_t kMaxJsonDepth = 512;

using corvanta::for_each_structural;

inline std::optional<std::size_t> json_too_deep_at(std::string_view text, std::size_t limit = kMaxJsonDepth)
{
    return corvanta::json_too_deep_at(text, limit);
}

}
