#include <gtest/gtest.h>

#include "services/requests/response_filters.hpp"
#include "services/requests/scraping_rules.hpp"
#include "unit/requests/large_input.hpp"

namespace corvanta::requests {
namespace {

// These would take hours on a backtracking engine; CTest's time-out bounds them.
TEST(LargeInput, CatastrophicPatternsRunInLinearTime)
{
    const std::string text = testing::near_miss_text();
    for (const char* pattern : {"(a|aa)*b", "(a+)+b", "(x+x+)+y|(\\w+\\s?)+$"}) {
        auto result = apply_regex_filter(text, pattern);
        ASSERT_TRUE(result) << pattern;
        EXPECT_EQ(*result, "") << pattern;
    }
    auto replaced = apply_regex_replace_filter(text, "b", "(a|aa)*!");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->size(), text.size() / 41);
}

TEST(LargeInput, DeepSelectorsOnALargePage)
{
    const std::string page = testing::nested_page();
    auto values = select_by_css(page, "div div div div div div div div div div > span:nth-child(2n+1)", false, {}, {}, {});
    ASSERT_TRUE(values);
    ASSERT_FALSE(values->empty());
    EXPECT_EQ(values->front(), "one");
    auto filtered = select_by_css(page, "div.d:not(.x) p", false, "THREE", {}, {});
    ASSERT_TRUE(filtered);
    EXPECT_EQ(filtered->size(), values->size());
}

TEST(LargeInput, PagesNestedBeyondBrowserDepthAreRefusedNotParsed)
{
    // The parser's time grows with the square of the depth: a megabyte of
    // nested divs would keep it busy for most of an hour.
    std::string page;
    for (int i = 0; i < 1'000'000; ++i)
        page += "<div>";
    auto values = select_by_css(page, "div", false, {}, {}, {});
    ASSERT_FALSE(values);
    EXPECT_EQ(values.error().message, "the page nests its elements more than 512 levels deep");
}

TEST(LargeInput, SelectedTextStaysBounded)
{
    // 500 nested divs around 1 MB of text: every div's text repeats the megabyte.
    std::string page;
    for (int i = 0; i < 500; ++i)
        page += "<div>";
    page += std::string(1 << 20, 'x');
    auto values = select_by_css(page, "div", false, {}, {}, {});
    ASSERT_FALSE(values);
    EXPECT_EQ(values.error().message, "the selected elements hold more than 64 MiB of text");
}

}
}
