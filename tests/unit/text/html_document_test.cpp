/*
 * Parses small pages and checks the element list, the text and attribute lookups, and the limit on
 * nesting. Two tests reduce a document to one outline string, built from each element's parent
 * index, so that a whole tree is compared in a single expectation. The limit is tested through the
 * parser, which refuses the page or drops the deeper tags, and through nests_deeper_than, which
 * takes the page source and answers yes or no.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <gumbo.h>

#include "services/text/html_document.hpp"

namespace corvanta::text {
namespace {

std::string repeat(std::string_view part, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// Each element as its name and depth, in document order: "html0 head1 body1 p2".
std::string outline(const HtmlDocument& document)
{
    std::string out;
    for (const ElementInfo& element : document.elements()) {
        int depth = 0;
        // Climbs the parent indexes until a negative one, which marks the root, so html gets depth
        // 0 and body depth 1.
        for (int parent = element.parent; parent >= 0; parent = document.elements()[std::size_t(parent)].parent)
            ++depth;
        out += (out.empty() ? "" : " ") + element.name + std::to_string(depth);
    }
    return out;
}

// What each depth policy makes of a page, with the limit at three open elements.
TEST(HtmlDocument, DepthPolicyRefusesOrDropsDeeperTagsKeepingTheirText)
{
    struct Case {
        const char* html;
        const char* kept;  // outline under both policies, or with the deeper tags dropped
        const char* text;  // all text with the deeper tags dropped
        bool refused;      // by the refusing policy
    };
    // Html and body do not count towards the limit: with max_depth 3, three nested divs stay, at
    // outline depths 2 to 4, and the text of the fifth ends up in the third. Each li closes the
    // one before it, and tags inside a script or a comment open nothing, so those rows are not
    // refused.
    const Case cases[] = {
        {"<div><p>a <b>b</b></p></div>", "html0 head1 body1 div2 p3 b4", "a b", false},
        {"<div><div><div><div><div>deep</div></div></div></div></div><p>after</p>",
         "html0 head1 body1 div2 div3 div4 p2", "deepafter", true},
        {"<div><div><div><div>unclosed", "html0 head1 body1 div2 div3 div4", "unclosed", true},
        {"<ul><li>a<li>b<li>c<li>d</ul>", "html0 head1 body1 ul2 li3 li3 li3 li3", "abcd", false},
        {"<script><div><div><div><div></script>", "html0 head1 script2 body1", "<div><div><div><div>", false},
        {"<!--<div><div><div><div>--><i>x</i>", "html0 head1 body1 i2", "x", false},
    };
    for (const Case& c : cases) {
        auto refusing = HtmlDocument::parse(c.html, {.max_depth = 3});
        auto dropping = HtmlDocument::parse(c.html, {.depth_policy = HtmlDepthPolicy::DropDeeperTags, .max_depth = 3});
        ASSERT_TRUE(dropping) << c.html;
        EXPECT_EQ(outline(*dropping), c.kept) << c.html;
        EXPECT_EQ(html_text(dropping->root()), c.text) << c.html;
        EXPECT_EQ(!refusing, c.refused) << c.html;
        if (refusing)
            EXPECT_EQ(outline(*refusing), c.kept) << c.html;
        else
            EXPECT_EQ(refusing.error().message, "the page nests its elements more than 3 levels deep");
    }
}

TEST(HtmlDocument, DefaultLimitIsTheBrowsersDepth)
{
    // The divs are left unclosed, so all 600 would be open at once; dropping keeps exactly
    // kMaxHtmlDepth of them.
    std::string deep = repeat("<div>", 600) + "deep";
    EXPECT_FALSE(HtmlDocument::parse(deep));
    auto dropped = HtmlDocument::parse(deep, {.depth_policy = HtmlDepthPolicy::DropDeeperTags});
    ASSERT_TRUE(dropped);
    EXPECT_EQ(std::count_if(dropped->elements().begin(), dropped->elements().end(),
                            [](const ElementInfo& element) { return element.name == "div"; }),
              kMaxHtmlDepth);
    EXPECT_EQ(html_text(dropped->root()), "deep");
    // Siblings do not add up: at most one of these 5000 divs is open at a time.
    EXPECT_TRUE(HtmlDocument::parse(repeat("<div></div>", 5000)));
}

TEST(HtmlDocument, TextAndAttributes)
{
    // Parsing lower-cases attribute names, so DATA-Kind is found as data-kind. The lookup does not
    // fold the name it is given, which is why "ID" finds nothing below.
    auto document = HtmlDocument::parse("<p id=x DATA-Kind='k'>one<b>two</b> </p><template>t</template>",
                                        {.input = HtmlInput::BodyFragment});
    ASSERT_TRUE(document);
    EXPECT_EQ(outline(*document), "html0 p1 b2 template1");
    const GumboNode* p = document->elements()[1].node;
    EXPECT_EQ(html_text(p), "onetwo ");
    // Where html_text joins the pieces as they stand, text_of separates them with a space and
    // drops the one at the end.
    EXPECT_EQ(document->text_of(1), "one two");
    EXPECT_EQ(html_attribute(p, "data-kind"), "k");
    EXPECT_EQ(document->attribute(1, "id"), "x");
    EXPECT_EQ(document->attribute(1, "ID"), std::nullopt);
    const GumboNode* b = html_child_elements(p)[0];
    // The first child of b is the text node "two", which has no attributes; the lookup has to
    // check the node type before it reads element data.
    EXPECT_EQ(html_attribute(static_cast<const GumboNode*>(b->v.element.children.data[0]), "id"), std::nullopt);
    EXPECT_EQ(html_child_elements(p).size(), 1u);
    EXPECT_EQ(html_child_elements(document->root()).size(), 1u);  // a template holds no elements of the page
}

TEST(HtmlDepth, EstimateIgnoresImpliedEndTagsRawTextAndStrayEndTags)
{
    EXPECT_TRUE(nests_deeper_than(repeat("<div>", 600), 512));
    EXPECT_FALSE(nests_deeper_than(repeat("<div></div>", 5000), 512));
    // A new li closes the open li together with its p, and br and img never hold children, so the
    // depth does not grow with the repeats.
    EXPECT_FALSE(nests_deeper_than(repeat("<li>x<p>y<br><img src=a>", 5000), 512));
    EXPECT_FALSE(nests_deeper_than("<script>" + repeat("<div>", 600) + "</SCRIPT>", 512));
    EXPECT_FALSE(nests_deeper_than("<!--" + repeat("<div>", 600) + "-->", 512));
    EXPECT_FALSE(nests_deeper_than(repeat("<span/>", 600), 512));
    // No open element is named x, so the end tag closes nothing and all 600 divs stay open.
    EXPECT_TRUE(nests_deeper_than(repeat("<div></x>", 600), 512));
}

}
}
