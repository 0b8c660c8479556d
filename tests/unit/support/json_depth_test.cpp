/*
 * Runs a table of texts and depth limits through json_too_deep_at, expecting the offset of the
 * first bracket past the limit, or nullopt.
 */
#include "support/json_depth.hpp"

#include <gtest/gtest.h>
#include <string>

TEST(JsonDepth, FindsTheFirstBracketPastTheLimitOutsideStrings)
{
    // In "]]]}[[" the stray closers leave the depth at zero, so with limit 1 the second "[", at
    // offset 5, is the first too deep.
    const std::tuple<std::string, std::size_t, std::optional<std::size_t>> cases[] = {
        { "1", 0, std::nullopt },
        { "{}", 1, std::nullopt },
        { "{}", 0, 0 },
        { R"({"a":[1,{"b":[]}]})", 3, 13 },
        { R"(["[[[", "\"[{", {}])", 2, std::nullopt },
        { "]]]}[[", 1, 5 },
        { std::string(100000, '[') + std::string(100000, ']'), 127, 127 },
    };
    for (const auto& [text, limit, offset] : cases)
        EXPECT_EQ(corvanta::json_too_deep_at(text, limit), offset) << text.substr(0, 40);
}
