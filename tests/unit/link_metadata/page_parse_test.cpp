/*
 * Checks the text side of link previews: picking a link out of free text, reading title,
 * description and image from HTML, and turning an address into a domain or an error text. The
 * inputs are literals in this code. Where a test has a table, it streams the input into the
 * failure message, so a new rule is one more row. The HTML tests pass the host on its own, because
 * relative image addresses are completed from it.
 */
#include <gtest/gtest.h>

#include "services/link_metadata/page_parse.hpp"
#include "services/link_metadata/web_address.hpp"

namespace corvanta::testing {
namespace {

using namespace link_metadata;

TEST(NormalizeLinkUrl, TakesTheFirstLinkAndCompletesIt)
{
    const std::vector<std::pair<std::string, std::string>> cases {
        { "read https://a.example/x then https://b.example", "https://a.example/x" },
        { "no link in here", "no link in here" },
        { "  https://a.example/  ", "https://a.example/" },
        { "mail me@example.com today", "https://me@example.com" },
        { "http://plain.example", "http://plain.example" },
        // Schemes compare without regard to case: nothing is put in front.
        { "HTTPS://A.example/Path", "HTTPS://A.example/Path" },
        { "Http://a.example", "Http://a.example" },
        { "ftp://files.example/a", "https://ftp://files.example/a" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(normalize_link_url(text), expected) << text;
}

struct ImageCase {
    std::string head;
    std::optional<std::string> image;
};

TEST(ParseLinkMetadataHtml, ChoosesAndResolvesTheImage)
{
    const std::vector<ImageCase> cases {
        { R"(<meta property="og:image" content="/img/A.PNG">)", "https://h.example/img/A.PNG" },
        { R"(<meta property="og:image" content="img/a.png">)", "https://h.example/img/a.png" },
        { R"(<meta property="og:image" content="//cdn.example/a.webp">)", "https://cdn.example/a.webp" },
        { R"(<meta property="og:image" content="https://cdn.example/a.jpg?w=2">)", "https://cdn.example/a.jpg?w=2" },
        { R"(<meta property="og:image" content="https://cdn.example/a.jpg/">)", std::nullopt },
        { R"(<meta property="og:image" content="./up/../a.gif">)", "https://h.example/./up/../a.gif" },
        // A candidate that is no picture gives way to the next one.
        { R"(<meta property="og:image" content="https://cdn.example/image?id=4"><meta name="twitter:image" content="/t.jpeg">)",
            "https://h.example/t.jpeg" },
        { R"(<meta property="og:image:secure_url" content="https://s.example/s.png"><link rel="apple-touch-icon" href="/i.png">)",
            "https://s.example/s.png" },
        { R"(<link rel="apple-touch-icon" href="/touch.png">)", "https://h.example/touch.png" },
        // Only the first img counts.
        { R"(</head><body><img src="/a.svg"><img src="/b.png">)", std::nullopt },
        { R"(</head><body><img src="   ">)", std::nullopt },
        // Only web (and data:) addresses are kept.
        { R"(<meta property="og:image" content="file://h.example/etc/a.png">)", std::nullopt },
        { R"(<meta property="og:image" content="javascript://h.example/%0aalert(1)//a.png">)", std::nullopt },
        { R"(<meta property="og:image" content="FTP://h.example/a.png">)", std::nullopt },
        { R"(<meta property="og:image" content="data:image/png;name=a.png;base64,AAAA">)", "data:image/png;name=a.png;base64,AAAA" },
        { "", std::nullopt },
    };
    for (const auto& [head, image] : cases) {
        // The row's text lands inside the head. Rows that need an img close the head themselves,
        // and the HTML parser copes with the surplus closing tag and second body.
        auto page = parse_link_metadata_html("<html><head>" + head + "</head><body></body></html>", "h.example");
        // Even an empty head gives a page; a missing image is an empty optional and not a parse
        // failure.
        ASSERT_TRUE(page);
        EXPECT_EQ(page->image, image) << head;
    }
}

TEST(ParseLinkMetadataHtml, TitleAndDescriptionAsThePageHasThem)
{
    auto page = parse_link_metadata_html(R"(<title> Plain &amp; <b>x</b></title><meta property="og:title" content="OG">
        <meta name="description" content="  Words &amp; more ">)", "h.example");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, "OG");
    EXPECT_EQ(page->description, "  Words & more ");  // the HTML parser reads references; nothing more is decoded

    // A blank og:title gives way to the title element, whose own spaces are kept as they are.
    page = parse_link_metadata_html(R"(<title> Plain  text </title><meta property="og:title" content="  ">)", "h.example");
    EXPECT_EQ(page->title, " Plain  text ");
    page = parse_link_metadata_html("<title>   </title>", "h.example");
    EXPECT_EQ(page->title, std::nullopt);
    page = parse_link_metadata_html("<p>nothing", "h.example");
    EXPECT_EQ(page->title, std::nullopt);
    EXPECT_EQ(page->description, std::nullopt);
    EXPECT_EQ(page->image, std::nullopt);
}

TEST(WebAddress, AnswersAsABrowserWould)
{
    const std::vector<std::pair<std::string, std::string>> cases {
        { "https://Example.TEST/a", "example.test" },
        { "http://0x7f.1/", "Domain could not be extracted from URL" },
        { "http://127.1/", "Domain could not be extracted from URL" },
        { "http://2130706433/", "Domain could not be extracted from URL" },
        { "http://[::1]:8080/", "Domain could not be extracted from URL" },
        { "http://10.0.0.1./x", "Domain could not be extracted from URL" },
        { "http://1.2.3.999/", "invalid IPv4 address" },
        { "example.test/path", "relative URL without a base" },
        { "/home/me/song.mp3", "relative URL without a base" },
        { "file:///etc/passwd", "Domain could not be extracted from URL" },
        { "http://v1.example/", "v1.example" },
    };
    for (const auto& [text, expected] : cases) {
        auto parsed = parse_web_address(text);
        // A failed parse hands its error on, so both stages end in one Result and the table can
        // hold domains and error texts in the same column.
        auto domain = parsed ? domain_of(*parsed) : Result<std::string>(std::unexpected(parsed.error()));
        EXPECT_EQ(domain ? *domain : domain.error().message, expected) << text;
    }
}

TEST(WebAddress, StatusTextsAndExtensions)
{
    EXPECT_EQ(status_text(404), "404 Not Found");
    EXPECT_EQ(status_text(500), "500 Internal Server Error");
    EXPECT_EQ(status_text(418), "418 I'm a teapot");
    EXPECT_EQ(status_text(599), "599 <unknown status code>");
    // A name that only starts with a dot has no extension, and a slash at the end is ignored.
    EXPECT_EQ(path_extension("/a/song.mp3"), "mp3");
    EXPECT_EQ(path_extension("/a/.mp3"), "");
    EXPECT_EQ(path_extension("/a/song.mp3/"), "mp3");
    EXPECT_EQ(path_extension("/a/song"), "");
}

}
}
