/*
 * Exercises the response filters one by one and then as a chain, where each enabled step works on
 * the text left by the one before. It fixes how matches are joined, how the two JSON filters print
 * strings, which message prefix a failure carries, and that overly deep JSON is refused with an
 * error.
 */
#include <gtest/gtest.h>

#include "services/requests/response_filters.hpp"

namespace corvanta::requests {
namespace {

TEST(ResponseFilters, RegexJoinsWholeMatchesWithSpaces)
{
    EXPECT_EQ(*apply_regex_filter("a1 b22 c333", "\\d+"), "1 22 333");
    EXPECT_EQ(*apply_regex_filter("abc", "\\d+"), "");
    EXPECT_EQ(*apply_regex_filter("foo", "o"), "o o");
    // The empty pattern matches at all four positions of "abc", and joining four empty matches
    // leaves three spaces.
    EXPECT_EQ(*apply_regex_filter("abc", ""), "   ");
    // The filter returns the whole match even when the pattern has a group.
    EXPECT_EQ(*apply_regex_filter("a=1", "(\\w)=\\d"), "a=1");
    EXPECT_TRUE(apply_regex_filter("a", "(").error().message.starts_with("Failed to apply Regex filter: "));
}

TEST(ResponseFilters, RegexReplace)
{
    // The replacement comes before the pattern in the arguments, and a missing replacement deletes
    // the matches.
    EXPECT_EQ(*apply_regex_replace_filter("foo", std::nullopt, "o"), "f");
    EXPECT_EQ(*apply_regex_replace_filter("k=v; a=b", "$1", "(\\w)=\\w"), "k; a");
    EXPECT_TRUE(apply_regex_replace_filter("a", "", "[").error().message.starts_with("Failed to apply Regex replace filter: "));
}

TEST(ResponseFilters, RemoveQuotesKeepsEverythingElse)
{
    EXPECT_EQ(remove_quotes_filter("\"a\""), "a");
    EXPECT_EQ(remove_quotes_filter("it's \"x\""), "it's x");
}

TEST(ResponseFilters, ChainRunsEnabledStepsAndStopsAtTheFirstFailure)
{
    std::vector<models::Filters> steps{
        {models::FilterType::JsonPath, "$.a", std::nullopt, true},
        {models::FilterType::Regex, "(", std::nullopt, false},  // disabled: never compiled
        {models::FilterType::RemoveQuotes, "", std::nullopt, true},
    };
    // JsonPath yields the string with its JSON quotes, and RemoveQuotes then strips them, giving x
    // y.
    auto outcome = apply_filter_chain(R"({"a":"x y"})", steps);
    EXPECT_TRUE(outcome.any_ran);
    EXPECT_FALSE(outcome.failure);
    EXPECT_EQ(outcome.text, "x y");

    steps[1].is_enable = true;
    outcome = apply_filter_chain(R"({"a":"x"})", steps);
    ASSERT_TRUE(outcome.failure);
    EXPECT_TRUE(outcome.failure->starts_with("Failed to apply Regex filter: "));

    // any_ran tells a chain with every step disabled from one that ran.
    EXPECT_FALSE(apply_filter_chain("body", {{models::FilterType::Regex, "(", std::nullopt, false}}).any_ran);
}

TEST(ResponseFilters, DotPathAndJsonPathDifferOnStrings)
{
    EXPECT_EQ(*apply_dot_path_filter(R"({"a":"x"})", "a"), "x");
    EXPECT_EQ(*apply_json_path_filter(R"({"a":"x"})", "$.a"), "\"x\"");
    EXPECT_EQ(*apply_json_path_filter(R"({"a":{"z":1,"b":2}})", "$.a"), R"({"b":2,"z":1})");
}

TEST(ResponseFilters, DeeplyNestedJsonIsRefusedInsteadOfExhaustingTheStack)
{
    // The brackets balance, so the input is well-formed JSON and depth is the sole ground for
    // refusing it.
    std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    auto json_path = apply_json_path_filter(deep, "$");
    ASSERT_FALSE(json_path);
    EXPECT_TRUE(json_path.error().message.starts_with("Failed to parse input as JSON: ")) << json_path.error().message;
    auto dot_path = apply_dot_path_filter(deep, "0");
    ASSERT_FALSE(dot_path);
    EXPECT_EQ(dot_path.error().message, "Failed to apply Dot Path filter: Array");
    std::string fine = std::string(100, '[') + std::string(100, ']');
    // One hundred levels are accepted; the two index steps peel off two, leaving 98.
    EXPECT_EQ(*apply_json_path_filter(fine, "$[0][0]"), std::string(98, '[') + std::string(98, ']'));
}

}
}
