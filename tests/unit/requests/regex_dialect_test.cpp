/*
 * Pins down the regular expression dialect offered to users: which patterns compile, what they
 * match and how replacements expand. Patterns go through UserRegex::compile, and the tables then
 * call match_texts or replace_all on the result. A final test looks at translate_pattern directly,
 * to show how the dialect's own syntax is rewritten and that plain patterns pass through
 * unchanged.
 */
#include <gtest/gtest.h>

#include "services/requests/regex_dialect.hpp"

namespace corvanta::requests {
namespace {

// Brackets around each match keep empty matches visible, so their number and place can be
// compared.
std::string joined_matches(std::string_view pattern, std::string_view text)
{
    auto regex = UserRegex::compile(pattern);
    EXPECT_TRUE(regex.has_value()) << pattern;
    // EXPECT_TRUE records a failure but does not leave the function, so this return is what
    // prevents use of a regex that did not compile.
    if (!regex)
        return "<no compile>";
    std::string out;
    for (const auto& match : regex->match_texts(text))
        out += "[" + match + "]";
    return out;
}

struct MatchCase {
    const char* pattern;
    const char* text;
    const char* expected;
};

class RegexMatchTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RegexMatchTable, FindsTheExpectedMatches)
{
    const auto& c = GetParam();
    EXPECT_EQ(joined_matches(c.pattern, c.text), c.expected) << c.pattern << " on " << c.text;
}

// (?U) makes a+ lazy, so "aaa" gives three matches. In "baaa c", a* matches empty at 0, then aaa
// from 1 to 4; the empty match at 4 is dropped because the last one ended there, leaving those at
// 5 and 6. For x* on "é" the search steps by character, not byte, so there are two matches rather
// than three.
INSTANTIATE_TEST_SUITE_P(
    Dialect, RegexMatchTable,
    ::testing::Values(
        // Unicode-aware shorthand classes, in and out of brackets.
        MatchCase{"\\d+", "a١٢٣b42", "[١٢٣][42]"},
        MatchCase{"\\w+", "héllo wörld_1", "[héllo][wörld_1]"},
        MatchCase{"\\s", "a\u00A0b\u3000c", "[\u00A0][\u3000]"},
        MatchCase{"[\\w-]+", "naïve-word x", "[naïve-word][x]"},
        MatchCase{"[^\\W\\d]+", "ab12çd", "[ab][çd]"},
        MatchCase{"[\\w-.]+", "a-b.c d", "[a-b.c][d]"},
        MatchCase{"\\D+", "12ab34", "[ab]"},
        MatchCase{"\\S+", "a b", "[a][b]"},
        // Flags, none on by default.
        MatchCase{"abc", "ABC abc", "[abc]"},
        MatchCase{"(?i)straße", "STRAßE", "[STRAßE]"},
        MatchCase{"^b", "a\nb", ""},
        MatchCase{"(?m)^b", "a\nb", "[b]"},
        MatchCase{"a.b", "a\nb", ""},
        MatchCase{"(?s)a.b", "a\nb", "[a\nb]"},
        MatchCase{"(?U)a+", "aaa", "[a][a][a]"},
        MatchCase{"(?x) a b  # comment\n c", "abc", "[abc]"},
        MatchCase{"(?x)a\\ b", "a b", "[a b]"},
        MatchCase{"(?x:a b)c d", "abc d", "[abc d]"},
        MatchCase{"\\u00e9", "é", "[é]"},
        // Empty matches: every position, but never where the last match ended.
        MatchCase{"", "ab", "[][][]"},
        MatchCase{"a*", "baaa c", "[][aaa][][]"},
        MatchCase{"x*", "é", "[][]"}));

TEST(RegexDialect, NamedGroupsInBothSpellings)
{
    auto regex = UserRegex::compile("(?<year>\\d{4})-(?P<month>\\d\\d)");
    ASSERT_TRUE(regex);
    EXPECT_EQ(regex->replace_all("on 2024-05", "${month}/$year"), "on 05/2024");
}

struct ReplaceCase {
    const char* pattern;
    const char* replacement;
    const char* text;
    const char* expected;
};

class RegexReplaceTable : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(RegexReplaceTable, ExpandsReferences)
{
    const auto& c = GetParam();
    auto regex = UserRegex::compile(c.pattern);
    ASSERT_TRUE(regex) << regex.error().message;
    EXPECT_EQ(regex->replace_all(c.text, c.replacement), c.expected);
}

// A group that is unknown or took no part expands to nothing: with (a)|(b) on "ab", $2 is empty
// for the first match and b for the second. $$ gives one dollar sign, and a lone $ stands for
// itself.
INSTANTIATE_TEST_SUITE_P(
    Replacement, RegexReplaceTable,
    ::testing::Values(ReplaceCase{"(\\w)=(\\d)", "$2=$1", "a=1 b=2", "1=a 2=b"},
                      ReplaceCase{"(\\w)", "$1x", "ab", ""},  // "1x" is one name: no such group
                      ReplaceCase{"(\\w)", "${1}x", "ab", "axbx"},
                      ReplaceCase{"a", "$$", "banana", "b$n$n$"},
                      ReplaceCase{"(a)|(b)", "[$2]", "ab", "[][b]"},
                      ReplaceCase{"a", "$9", "a", ""},
                      ReplaceCase{"a", "$", "a", "$"},
                      ReplaceCase{"o", "", "foo", "f"},
                      ReplaceCase{"z", "y", "foo", "foo"},
                      ReplaceCase{"", "-", "ab", "-a-b-"}));

TEST(RegexDialect, RejectsWhatTheDialectLacks)
{
    // Look-around and back-references have no place in a linear-time engine. The others are plain
    // errors: an open group, an open class, and a repeat whose minimum of 2 exceeds its maximum of
    // 1.
    for (const char* pattern : {"(abc", "(?=a)", "(?<=a)b", "(a)\\1", "[a", "a{2,1}"}) {
        auto regex = UserRegex::compile(pattern);
        EXPECT_FALSE(regex.has_value()) << pattern;
        if (!regex)
            EXPECT_FALSE(regex.error().message.empty());
    }
}

TEST(RegexDialect, TranslationKeepsPlainPatterns)
{
    EXPECT_EQ(*translate_pattern("a(b|c)*[xy]\\.$"), "a(b|c)*[xy]\\.$");
    // The x flag is resolved during translation by dropping the pattern's white space, so it
    // vanishes from the output while i is passed on.
    EXPECT_EQ(*translate_pattern("(?xi)a b"), "(?i)ab");
    EXPECT_EQ(*translate_pattern("(?<n>a)"), "(?P<n>a)");
}

}
}
