/*
 * Covers the rules that pull lists of values out of a response, by CSS selector or by regular
 * expression. The CSS tests go through the css() helper and fix which elements are dropped, how
 * text is joined and how the text and attribute filters act. The regex tests call each kind of
 * rule directly and compare the returned list, then check the prefix of each rule's compile error.
 */
#include <gtest/gtest.h>

#include "services/requests/scraping_rules.hpp"

namespace corvanta::requests {
namespace {

using Values = std::vector<std::string>;

// A failed call is recorded and yields an empty list, so a test that expects no values still fails
// on an error.
Values css(std::string_view html, std::string_view selector, bool fragment = false, OptionalText filter = {},
           OptionalText attribute = {}, OptionalText attribute_text = {})
{
    auto result = select_by_css(html, selector, fragment, filter, attribute, attribute_text);
    EXPECT_TRUE(result) << selector;
    return result ? *result : Values{};
}

TEST(SelectByCss, AttributeValuesFilteredByTextInAnyCase)
{
    constexpr const char* page = R"(<a href="/a.PDF">A</a><a>no href</a><a href="/b.html">B</a><a href="/c.pdf">C</a>)";
    EXPECT_EQ(css(page, "a", false, {}, "href", "pdf"), (Values{"/a.PDF", "/c.pdf"}));
    EXPECT_EQ(css(page, "a", false, {}, "href"), (Values{"/a.PDF", "/b.html", "/c.pdf"}));
    // The attribute's name is compared as written, whereas the text sought in its value ignores
    // case.
    EXPECT_EQ(css(page, "a", false, {}, "HREF"), Values{});
}

TEST(SelectByCss, FilterTextKeepsMatchingElementsAndReturnsTheirText)
{
    constexpr const char* page = "<ul><li>PRICE: 3</li><li>name</li><li>price 4</li></ul>";
    EXPECT_EQ(css(page, "li", false, "price"), (Values{"PRICE: 3", "price 4"}));
    // A blank filter counts as no filter, so every li is kept.
    EXPECT_EQ(css(page, "li", false, "   "), (Values{"PRICE: 3", "name", "price 4"}));
}

TEST(SelectByCss, ScriptStyleAndLinkGiveNothingButCountInsideOthers)
{
    constexpr const char* page = "<div>a<script>var x;</script></div><style>p{}</style><link rel=x>";
    // A script, style or link selected itself gives no value, but the script's content still
    // counts in the text of the div around it.
    EXPECT_EQ(css(page, "div, script, style, link"), (Values{"a var x;"}));
}

TEST(SelectByCss, EmptyTextGivesNothingUnlessAnAttributeIsAsked)
{
    constexpr const char* page = R"(<p class="c">  </p><img src="i.png">)";
    EXPECT_EQ(css(page, "p, img"), Values{});
    // With an attribute asked for, the blank text of the p no longer matters; the img drops out
    // because it has no class.
    EXPECT_EQ(css(page, "p, img", false, {}, "class"), Values{"c"});
}

TEST(SelectByCss, NestedMatchesAndTextJoining)
{
    // Pieces of text are joined with a space, and "outer " already ends in one, hence the two
    // spaces.
    EXPECT_EQ(css("<div>outer <div>inner</div></div>", "div"), (Values{"outer  inner", "inner"}));
}

TEST(SelectByCss, BlankSelectorMeansBodyDescendants)
{
    EXPECT_EQ(css("<p>a</p><b>c</b>", " "), (Values{"a", "c"}));
    // The same blank selector finds nothing once the fragment flag is set, though an explicit one
    // still works.
    EXPECT_EQ(css("<p>a</p><b>c</b>", "", true), Values{});
    EXPECT_EQ(css("<p>a</p><b>c</b>", "p", true), Values{"a"});
}

TEST(SelectByCss, InvalidSelector)
{
    auto result = select_by_css("<p>", "p[", false, {}, {}, {});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "Invalid CSS selector provided");
}

TEST(RegexRules, EachKind)
{
    // The find rule acts as a gate: it returns the whole text when the pattern occurs and nothing
    // otherwise, and a blank pattern lets the text through.
    EXPECT_EQ(*apply_regex_find_rule("abc", "b"), Values{"abc"});
    EXPECT_EQ(*apply_regex_find_rule("abc", "x"), Values{});
    EXPECT_EQ(*apply_regex_find_rule("abc", "   "), Values{"abc"});
    EXPECT_EQ(*apply_regex_match_rule("a1b22", "\\d+"), (Values{"1", "22"}));
    EXPECT_EQ(*apply_regex_match_rule("ab", ""), (Values{"", "", ""}));
    // The letter, group 1, is returned for each match and the digit in group 2 is ignored. In the
    // next case b has no digit, so its group took no part and adds no value; a pattern without
    // groups gives none at all.
    EXPECT_EQ(*apply_regex_match_group_rule("a1 b c3", "([a-z])(\\d)?"), (Values{"a", "b", "c"}));
    EXPECT_EQ(*apply_regex_match_group_rule("a1 b c3", "[a-z](\\d)?"), (Values{"1", "3"}));
    EXPECT_EQ(*apply_regex_match_group_rule("a1", "\\d"), Values{});
    // $0 stands for the whole match, so each digit is wrapped in dashes.
    EXPECT_EQ(*apply_regex_replace_rule("a1b2", "-$0-", "\\d"), Values{"a-1-b-2-"});
    EXPECT_EQ(*apply_regex_replace_rule("a1b2", std::nullopt, "\\d"), Values{"ab"});
    EXPECT_EQ(*apply_regex_replace_rule("a1b2", "x", " "), Values{"a1b2"});
}

TEST(RegexRules, CompileFailuresCarryTheirRuleMessage)
{
    // The find, match and group rules share one message prefix, while the replace rule has its
    // own.
    EXPECT_TRUE(apply_regex_find_rule("a", "(").error().message.starts_with("Failed to apply Regex filter: "));
    EXPECT_TRUE(apply_regex_match_rule("a", "(").error().message.starts_with("Failed to apply Regex filter: "));
    EXPECT_TRUE(apply_regex_match_group_rule("a", "(").error().message.starts_with("Failed to apply Regex filter: "));
    EXPECT_TRUE(apply_regex_replace_rule("a", {}, "(").error().message.starts_with("Failed to apply Regex replace filter: "));
}

}
}
