/*
 * Pins the exact results of the text helpers, from masking and link schemes to base64 and HTML
 * entities. Each test feeds fixed inputs to free functions and depends on no other test. One link
 * test takes its rows from a tab-separated file at the path LINK_FINDER_CASES, so its cases can
 * grow without a change here.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "services/text/base64.hpp"
#include "services/text/link_finder.hpp"
#include "services/text/clip_text.hpp"
#include "services/text/unicode.hpp"
#include "support/utf8.hpp"

namespace corvanta::text {
namespace {

TEST(MaskText, MasksEveryWordByCharacters)
{
    EXPECT_EQ(mask_text(""), "");
    EXPECT_EQ(mask_text(" \t\n "), "");
    // Longer words keep their first and last character, a two-letter word keeps just its first
    // ("bc" gives b and a bullet), and a single letter stays. Each run of white space between
    // words becomes one space.
    EXPECT_EQ(mask_text("  a\tbc \n\n def  "), "a\u2022 b\u2022 d\u2022f");
    EXPECT_EQ(mask_text("word to mask"), "w\u2022\u2022d t\u2022 m\u2022\u2022k");
    // Three two-byte characters keep first and last, one mask between.
    EXPECT_EQ(mask_word("\u00e9\u00e8\u00ea"), "\u00e9\u2022\u00ea");
}

TEST(LinkSchemes, CompleteAsTheOpenerNeedsThem)
{
    struct Case { std::string_view input, https, scheme; };
    for (auto [input, https, scheme] : std::initializer_list<Case> {
             { "", "https://", "https://" },
             { "example.com", "https://example.com", "https://example.com" },
             { "http://a.b", "http://a.b", "http://a.b" },
             { "HTTPS://a.b", "HTTPS://a.b", "HTTPS://a.b" },
             { "Http://a.b", "Http://a.b", "Http://a.b" },
             { "mailto:x", "https://mailto:x", "mailto:x" },
             { "me@host.org", "https://me@host.org", "mailto:me@host.org" },
             { "https://a.b/@me", "https://a.b/@me", "https://a.b/@me" },
             { "HTTPS://a.b/@me", "HTTPS://a.b/@me", "HTTPS://a.b/@me" },
         }) {
        EXPECT_EQ(ensure_https_url(input), https) << input;
        EXPECT_EQ(ensure_link_scheme(input), scheme) << input;
    }
}

TEST(FormattingTags, RemovedPerNameOnOneLine)
{
    EXPECT_EQ(strip_formatting_tags("[b]bold[/b] and [i][hl]x[/hl][/i]"), "bold and x");
    // Left as they are: an empty pair, upper-case names, a pair broken across lines and a tag that
    // is never closed.
    EXPECT_EQ(strip_formatting_tags("[b][/b] [B]x[/B] [b]a\nb[/b] [b]open"), "[b][/b] [B]x[/B] [b]a\nb[/b] [b]open");
    // The first [b] pairs with the nearest [/b], and the result is not scanned again, so the inner
    // [b] and the last [/b] remain.
    EXPECT_EQ(strip_formatting_tags("[b]1[b]2[/b]3[/b]"), "1[b]23[/b]");
}

TEST(DetectionPatterns, MatchAsDocumented)
{
    EXPECT_TRUE(is_base64_image_data_url("data:image/png;base64,AAAA"));
    // No comma or data is needed after "base64"; the test looks at the start of the URL alone.
    EXPECT_TRUE(is_base64_image_data_url("data:image/svg+xml;base64"));
    EXPECT_FALSE(is_base64_image_data_url("data:image/webp;base64,AA"));
    EXPECT_FALSE(is_base64_image_data_url("DATA:image/png;base64,AA"));
    EXPECT_FALSE(is_base64_image_data_url(" data:image/png;base64,AA"));

    EXPECT_TRUE(image_url_re().find_in("https://x.org/a.png?size=2"));
    EXPECT_TRUE(image_url_re().find_in("http://x.org/a.jpeg"));
    EXPECT_FALSE(image_url_re().find_in("https://x.org/a.PNG"));
    // find_in searches within the text, so the pattern itself has to be anchored for this to fail.
    EXPECT_FALSE(image_url_re().find_in("see https://x.org/a.png"));

    EXPECT_TRUE(emoji_sequence_re().find_in("hi \U0001F600"));
    EXPECT_TRUE(emoji_sequence_re().find_in("\U0001F1E9\U0001F1EA"));
    EXPECT_TRUE(emoji_sequence_re().find_in("\U0001F469\u200D\U0001F4BB"));
    // Digits and "#" carry the Unicode Emoji property, so a pattern built on that property alone
    // would match here.
    EXPECT_FALSE(emoji_sequence_re().find_in("plain text 123 #"));
}

TEST(Unicode, WhiteSpaceLinesAndCharacters)
{
    EXPECT_EQ(trim_white_space("\u3000 x y\u00a0\n"), "x y");
    EXPECT_EQ(trim_white_space("   "), "");
    // U+0130 lower-cases to two code points, i and the combining dot U+0307, so the result can
    // hold more characters than the input.
    EXPECT_EQ(to_lower("\u00c9T\u00c9 \u0130"), "\u00e9t\u00e9 i\u0307");
    // A line break at the very end adds no empty line, while an empty line in the middle is kept.
    EXPECT_EQ(split_lines("a\r\nb\n\nc\n"), (std::vector<std::string_view> { "a", "b", "", "c" }));
    EXPECT_TRUE(split_lines("").empty());
    EXPECT_EQ(first_chars("\u00e9\u00e9\u00e9", 2), "\u00e9\u00e9");
    EXPECT_EQ(char_count("\u00e9a\U0001F600"), 3u);
    EXPECT_FALSE(utf8::is_valid("\xc3("));
}

TEST(Base64, RoundTripsAndRejectsStrictly)
{
    std::vector<std::uint8_t> bytes { 0xde, 0xad, 0xbe, 0xef, 0x01 };
    EXPECT_EQ(base64_encode(bytes), "3q2+7wE=");
    EXPECT_EQ(base64_encode(std::vector<std::uint8_t> { 1, 2 }, Padding::Without), "AQI");
    EXPECT_EQ(base64_decode("3q2+7wE=").value(), bytes);
    EXPECT_EQ(base64_decode("").value(), std::vector<std::uint8_t> {});
    // In order: padding missing, unused bits not zero, a character of the URL-safe alphabet, "="
    // in the middle, and unused bits again. In "AB==" the B stands for 000001, of which one byte
    // of output takes just the top two bits.
    for (auto bad : { "3q2+7wE", "3q2+7x==", "3q2-7wE=", "3q=+7wE=", "AB==" })
        EXPECT_FALSE(base64_decode(bad)) << bad;
}

TEST(LinkFinder, FindsSchemeLinksAndMailInOrder)
{
    // Punctuation after a link is left out, but a closing bracket stays if its opening one is in
    // the link, as in A_(b). An "@" inside a link does not yield a second, mail link.
    struct Case { std::string_view text; std::vector<std::string> links; };
    for (const auto& [text, links] : std::vector<Case> {
             { "no links here.", {} },
             { "see https://example.com/a?b=1.", { "https://example.com/a?b=1" } },
             { "(https://en.x.org/wiki/A_(b)) and mail bob@mail.example.org!", { "https://en.x.org/wiki/A_(b)", "bob@mail.example.org" } },
             { "ftp://files.x/y, then http://x", { "ftp://files.x/y", "http://x" } },
             { "user@localhost is no mail; https:// alone is nothing", {} },
             { "https://user@host.org/p", { "https://user@host.org/p" } },
         })
        EXPECT_EQ(find_links(text), links) << text;
}

// The same table drives the page's finder, so both sides agree on links.
TEST(LinkFinder, AgreesWithTheSharedCases)
{
    std::ifstream file(LINK_FINDER_CASES);
    ASSERT_TRUE(file) << LINK_FINDER_CASES;
    int cases = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> fields;
        // The first field is the text and the rest are the links expected in it, in order; a row
        // without a tab expects none. At the last field tab is npos, and substr cuts the oversized
        // length at the end of the line.
        for (std::size_t start = 0;;) {
            auto tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        EXPECT_EQ(find_links(fields.front()), std::vector<std::string>(fields.begin() + 1, fields.end())) << fields.front();
        ++cases;
    }
    // Without this, a file holding nothing but comments would pass.
    EXPECT_GT(cases, 10);
}

TEST(HtmlEntities, DecodedAsHtmlReadsThem)
{
    // Decimal, hexadecimal and named references are decoded; an unknown name and real tags stay as
    // text.
    EXPECT_EQ(decode_html_entities("a &amp; b &lt;c&gt; &#39;d&#x27; &eacute; &nosuch; <b>"), "a & b <c> 'd' \u00e9 &nosuch; <b>");
    EXPECT_EQ(decode_html_entities("  plain  "), "  plain  ");
}

}
}
