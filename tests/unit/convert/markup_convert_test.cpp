/*
 * Tests the markup converters, which return their text directly and have no failure to report.
 * Rows that compare the whole output run through two fixtures: one carries a converter in each
 * row, the other is fixed to the React attribute rewriting. Where a library decides the exact
 * markup, the tests look for fragments instead. The last test checks the React attribute table
 * itself, because the rewriting relies on a property of its names.
 */
#include "services/convert/converters.hpp"
#include "services/convert/react_attributes.hpp"

#include <gtest/gtest.h>

namespace corvanta::convert {
namespace {

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(MarkdownToHtml, RendersCommonMarkAndGithubExtensions)
{
    EXPECT_EQ(convert_markdown_to_html("# Title"), "<h1>Title</h1>\n");
    // One document brings together a table, a footnote, strikethrough, raw HTML and task items, so
    // the extensions are also tested side by side.
    std::string html = convert_markdown_to_html(
        "| a | b |\n|---|---|\n| 1 | 2 |\n\nSee[^1] ~~old~~ <span>raw</span>\n\n- [x] done\n- [ ] todo\n\n[^1]: Note.\n");
    EXPECT_TRUE(contains(html, "<table>")) << html;
    EXPECT_TRUE(contains(html, "<del>old</del>")) << html;
    EXPECT_TRUE(contains(html, "<span>raw</span>")) << html;
    EXPECT_TRUE(contains(html, "type=\"checkbox\"")) << html;
    EXPECT_TRUE(contains(html, "footnote")) << html;
    // Typographic replacement must stay off: the quotes are only escaped and the double hyphen is
    // not turned into a dash.
    EXPECT_EQ(convert_markdown_to_html("\"quotes\" -- dashes"), "<p>&quot;quotes&quot; -- dashes</p>\n");
}

// The converter type of the shared cases returns a Result, while these return a plain string, so
// they need a case type of their own.
struct RenderCase {
    const char* name;
    std::string (*convert)(std::string_view);
    std::string input;
    std::string expected;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the raw
// bytes of the case.
void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.name; }

class MarkupRendering : public ::testing::TestWithParam<RenderCase> {};

TEST_P(MarkupRendering, GivesExpectedText) { EXPECT_EQ(GetParam().convert(GetParam().input), GetParam().expected); }

// In text output white space collapses except inside pre, script content vanishes, and a link is
// followed by its address in brackets. In Markdown output start="3" numbers the items 3 and 4, a
// literal * or | is escaped so that it does not turn into markup, and a table row with too few
// cells is filled up to the header's width.
INSTANTIATE_TEST_SUITE_P(Converters, MarkupRendering, ::testing::Values(
    RenderCase{"text_plain_input", convert_html_to_text, "no markup at all", "no markup at all\n"},
    RenderCase{"text_blocks", convert_html_to_text,
        "<h1>Title</h1><p>Some   <b>bold</b>\ntext <a href=\"http://x.org\">link</a>.</p><ul><li>one</li><li>two</li></ul>"
        "<script>var hidden;</script>",
        "Title\n\nSome bold text link (http://x.org).\n\n* one\n* two\n"},
    RenderCase{"text_quote_and_pre", convert_html_to_text, "<blockquote><p>a</p><p>b</p></blockquote><pre>x  y\n z</pre>",
        "> a\n>\n> b\n\nx  y\n z\n"},
    RenderCase{"text_table", convert_html_to_text, "<table><tr><th>a</th><th>b</th></tr><tr><td>1</td><td>2</td></tr></table>",
        "a | b\n1 | 2\n"},
    RenderCase{"markdown_to_text", convert_markdown_to_text, "# Head\n\nSome *em* and [a link](http://x.org).\n\n1. one\n2. two\n",
        "Head\n\nSome em and a link (http://x.org).\n\n1. one\n2. two\n"},
    RenderCase{"markdown_to_text_empty_markup", convert_markdown_to_text, "plain", "plain\n"},
    RenderCase{"html_markdown_inline", convert_html_to_markdown,
        "<h2>T</h2><p><strong>b</strong> <em>i</em> <code>c</code> <a href=\"u\">l</a> <img src=\"s\" alt=\"a\"> 2*3</p>",
        "## T\n\n**b** *i* `c` [l](u) ![a](s) 2\\*3\n"},
    RenderCase{"html_markdown_lists", convert_html_to_markdown,
        "<ol start=\"3\"><li>a<ul><li>b</li></ul></li><li>c</li></ol><hr><pre><code class=\"language-js\">x\n</code></pre>",
        "3. a\n   * b\n4. c\n\n* * *\n\n```js\nx\n```\n"},
    RenderCase{"html_markdown_table", convert_html_to_markdown,
        "<table><thead><tr><th>a</th><th>b</th></tr></thead><tbody><tr><td>x|y</td></tr></tbody></table>",
        "| a | b |\n| --- | --- |\n| x\\|y |  |\n"}));

struct ReactCase {
    const char* name;
    std::string input;
    std::string expected;
};

void PrintTo(const ReactCase& c, std::ostream* out) { *out << c.name; }

class HtmlToReact : public ::testing::TestWithParam<ReactCase> {};

TEST_P(HtmlToReact, RewritesAttributes) { EXPECT_EQ(convert_html_to_react(GetParam().input), GetParam().expected); }

// Names are collected from tags but replaced wherever they stand before an equals sign. The
// label's for therefore also changes for= in the text to htmlFor=, while class= that occurs only
// in text stays. A style value becomes an object with camel-case keys, so font-size turns into
// fontSize, but an unclosed one is left as written. After the bare attribute readonly the next
// name is not recognised, so tabindex keeps its spelling.
INSTANTIATE_TEST_SUITE_P(Cases, HtmlToReact, ::testing::Values(
    ReactCase{"class_and_tabindex", R"(<div class="a" tabindex="1">x</div>)", R"(<div className="a" tabIndex="1">x</div>)"},
    ReactCase{"for_everywhere", R"(<label for="x">for= stays?</label>)", R"(<label htmlFor="x">htmlFor= stays?</label>)"},
    ReactCase{"text_outside_tags_not_collected", R"(<p>class="x"</p>)", R"(<p>class="x"</p>)"},
    ReactCase{"hyphenated_name_kept", R"(<line stroke-width="2"/>)", R"(<line stroke-width="2"/>)"},
    ReactCase{"style_object", R"(<p style="color: red; font-size: 12px">x</p>)",
        R"(<p style={{color: "red", fontSize: "12px"}}>x</p>)"},
    ReactCase{"style_apostrophes_first", R"(<a style="top:0"></a><b style='margin-top: 1px'></b>)",
        R"(<a style={{top:"0"}}></a><b style={{marginTop: "1px"}}></b>)"},
    // A space inside a value switches collection on, so the next name runs on.
    ReactCase{"space_in_value_hides_next_name", R"(<a style="top: 0"></a><b class="x">)",
        R"(<a style={{top: "0"}}></a><b class="x">)"},
    ReactCase{"style_unclosed", R"(<p style="color: red>x</p>)", R"(<p style="color: red>x</p>)"},
    ReactCase{"name_after_bare_attribute_missed", R"(<input readonly tabindex="1">)", R"(<input readonly tabindex="1">)"},
    ReactCase{"svg_names", R"(<svg viewbox="0 0 1 1"><path fill-rule="x" strokewidth="2"/></svg>)",
        R"(<svg viewBox="0 0 1 1"><path fill-rule="x" strokeWidth="2"/></svg>)"}));

TEST(HtmlToReactComponents, WrapsBodyInTemplate)
{
    // The outer white space, the doctype and the html pair are dropped before the rest goes into
    // the template.
    EXPECT_EQ(convert_html_to_react_components("  <!DOCTYPE html><html><p>Hi</p></html>\n"),
        "import React from \"react\"\n    \nfunction MyComponent() {\n    return (\n        <p>Hi</p>\n    )\n}");
    // The doctype's name runs on into the next tags, so their attributes stay.
    std::string after_doctype = convert_html_to_react_components("<!DOCTYPE html><p class=\"a\">Hi</p>");
    EXPECT_TRUE(contains(after_doctype, "<p class=\"a\">Hi</p>")) << after_doctype;
    // Inside another element the html pair is content and is kept.
    std::string kept = convert_html_to_react_components("<div><html></html></div>");
    EXPECT_TRUE(contains(kept, "<div><html></html></div>")) << kept;
}

TEST(ReactAttributeTable, HasAllEntriesAndNoNameEndsAnotherSpelling)
{
    const auto& table = react_attribute_table();
    // Adding or removing a table entry means changing this number too.
    EXPECT_EQ(table.size(), 260u);
    // Rewriting all names in one pass equals rewriting them one after another
    // only while no lower-case name ends a React spelling.
    for (const auto& [key, spelling] : table) {
        // Compares every name with every spelling, its own included, so an entry whose name and
        // spelling are the same would fail. The search is case-sensitive: tabindex= is not found
        // in tabIndex=. If some spelling ended in a lower-case "for", a later step of one-by-one
        // rewriting would change it again to end in "htmlFor", which a single pass would not do.
        for (const auto& [other, unused] : table) {
            std::string written = std::string(spelling) + "=";
            EXPECT_EQ(written.find(other + "="), std::string::npos) << other << " inside " << spelling;
        }
    }
}

}
}
