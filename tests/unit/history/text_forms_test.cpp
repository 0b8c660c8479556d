/*
 * Checks how text is reduced to a plain form for comparing copies: Markdown marks go and each run
 * of whitespace becomes one space.
 */
#include <gtest/gtest.h>

#include "services/history/text_forms.hpp"

namespace corvanta::history_service {
namespace {

TEST(TextForms, MarkdownIsStrippedOutsideFences)
{
    struct Case { std::string_view input, normalized; };
    // Stars inside a fence survive while the fence lines vanish; table dividers and rules leave
    // nothing, and an escaped mark loses only its backslash.
    for (auto [input, normalized] : std::initializer_list<Case> {
             { "**two** words", "two words" },
             { "# Title\n\n- item one\n- [x] done\n> quote", "Title item one done quote" },
             { "a [link](https://x.org) and ![img](p.png)", "a link and img" },
             { "***all*** *it* _em_ ~~gone~~ `code` x \\# y", "all it em gone code x # y" },
             { "| a | b |\n|---|---|\n| 1 | 2 |", "a b 1 2" },
             { "```\n**b**\n```", "**b**" },
             { "**b**", "b" },
             { "line\r\n---\r\nnext", "line next" },
         })
        EXPECT_EQ(normalize_for_same_copy_check(input), normalized) << input;
    EXPECT_EQ(collapse_whitespace("  a \t b\n\nc  "), "a b c");
    EXPECT_EQ(collapse_whitespace(" \n "), "");
}

}
}
