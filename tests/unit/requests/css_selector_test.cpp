/*
 * Runs CSS selectors against one small fixed page and compares what they select as a compact
 * string. Each table row goes through selected(), which parses the selector and the page, selects,
 * and prints the elements in the order select() returned them, so one row checks parsing, matching
 * and ordering together. Two further tests cover selectors that must not parse and a deep tree on
 * which matching has to stay cheap.
 */
#include <gtest/gtest.h>

#include "services/requests/css_selector.hpp"
#include "services/text/html_document.hpp"

namespace corvanta::requests {
namespace {

using text::HtmlDocument;

// The expected strings below hang on this page's shape. The span between the second and third p
// keeps "p + p" to one match, the upper-case .PDF separates the case-sensitive suffix row from the
// one with the i flag, and the last a has no attributes, so no attribute row may pick it.
constexpr const char* kPage = R"(<!doctype html><html><head><title>T</title></head><body>
<div id="main" class="box wide" data-kind="news-item" lang="en-GB">
  <h1>Title</h1>
  <p class="intro">one</p>
  <p>two</p>
  <span>s1</span>
  <p>three</p>
  <ul><li>a</li><li class="x">b</li><li>c</li><li>d</li><li>e</li></ul>
  <a href="/doc.PDF">pdf</a><a href="/page.html" title="Home Page">html</a><a>none</a>
</div>
<section><p>four</p><em></em></section>
</body></html>)";

// Each selected element named by its tag and, when it has one, its first text.
std::string selected(std::string_view selector)
{
    auto list = css::parse_selector_list(selector);
    // A selector that fails to parse gives a marker, so an empty result can mean only that it
    // parsed and matched nothing.
    if (!list)
        return "<invalid>";
    HtmlDocument document = *HtmlDocument::parse(kPage);
    std::string out;
    for (int element : css::select(document, *list)) {
        std::string text = document.text_of(element);
        // Text is cut to five bytes, so the whole #main div prints as [div:Title] after its h1,
        // while an element without text prints its bare tag, as [em].
        out += "[" + document.elements()[std::size_t(element)].name + (text.empty() ? "" : ":" + text.substr(0, 5)) + "]";
    }
    return out;
}

struct SelectorCase {
    const char* selector;
    const char* expected;
};

class SelectorTable : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(SelectorTable, SelectsInDocumentOrder)
{
    EXPECT_EQ(selected(GetParam().selector), GetParam().expected) << GetParam().selector;
}

// For li:nth-child(-n+2), n = 0 and 1 give positions 2 and 1 and larger n fall below 1, so a and b
// match. A selector list comes back in document order, not list order: "p, h1" puts the h1 first.
INSTANTIATE_TEST_SUITE_P(
    Selectors, SelectorTable,
    ::testing::Values(
        SelectorCase{"h1", "[h1:Title]"},
        SelectorCase{"H1", "[h1:Title]"},
        SelectorCase{"#main > p", "[p:one][p:two][p:three]"},
        SelectorCase{".intro", "[p:one]"},
        SelectorCase{"div.box.wide > h1", "[h1:Title]"},
        SelectorCase{"div.box.narrow", ""},
        SelectorCase{"p + p", "[p:two]"},
        SelectorCase{"h1 ~ p", "[p:one][p:two][p:three]"},
        SelectorCase{"body p", "[p:one][p:two][p:three][p:four]"},
        SelectorCase{"section *", "[p:four][em]"},
        SelectorCase{"li:first-child, li:last-child", "[li:a][li:e]"},
        SelectorCase{"li:nth-child(2n+1)", "[li:a][li:c][li:e]"},
        SelectorCase{"li:nth-child(odd)", "[li:a][li:c][li:e]"},
        SelectorCase{"li:nth-child(-n+2)", "[li:a][li:b]"},
        SelectorCase{"li:nth-last-child(2)", "[li:d]"},
        SelectorCase{"#main > p:nth-of-type(2)", "[p:two]"},
        SelectorCase{"#main > p:last-of-type", "[p:three]"},
        SelectorCase{"#main > span:only-of-type", "[span:s1]"},
        SelectorCase{"em:empty", "[em]"},
        SelectorCase{"li:not(.x):not(:first-child)", "[li:c][li:d][li:e]"},
        SelectorCase{":root > body > section", "[section:four]"},
        SelectorCase{"[title]", "[a:html]"},
        SelectorCase{"a[href$='.pdf' i]", "[a:pdf]"},
        SelectorCase{"a[href$='.pdf']", ""},
        SelectorCase{"a[href^=\"/page\"]", "[a:html]"},
        SelectorCase{"a[title*=Page]", "[a:html]"},
        SelectorCase{"[class~=wide]", "[div:Title]"},
        SelectorCase{"[lang|=en]", "[div:Title]"},
        SelectorCase{"[data-kind=news-item]", "[div:Title]"},
        SelectorCase{"p, h1", "[h1:Title][p:one][p:two][p:three][p:four]"},
        SelectorCase{"div ul li.x", "[li:b]"}));

TEST(CssSelector, RejectsMalformedSelectors)
{
    // A combinator inside :not() is refused, as "p:not(a b)" shows, though the table has simple
    // selectors there.
    for (const char* text : {"", "p >", "[href", "a[href=]", "::before", "p:unknown", "li:nth-child(x)", "p,,a", "#",
                             "p:not(a b)"})
        EXPECT_FALSE(css::parse_selector_list(text).has_value()) << text;
}

TEST(CssSelector, NestedMatchesStayLinearOnDeepTrees)
{
    // A chain of descendant combinators over deep nesting would be exponential
    // with naive backtracking.
    std::string html;
    for (int i = 0; i < 400; ++i)
        html += "<div>";
    html += "<span>x</span>";
    auto list = css::parse_selector_list("div div div div div div div div div div div div span");
    ASSERT_TRUE(list);
    HtmlDocument document = *HtmlDocument::parse(html);
    // Many chains of ancestors satisfy the selector, yet the span must be returned once.
    EXPECT_EQ(css::select(document, *list).size(), 1u);
}

}
}
