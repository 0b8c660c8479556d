#include <gtest/gtest.h>

#include "services/http/text_decoding.hpp"
#include "services/http/url.hpp"

namespace corvanta::http {
namespace {

TEST(Url, ParsesAbsoluteAddresses)
{
    EXPECT_EQ(*parse_absolute_url("https://example.com/a b"), "https://example.com/a%20b");
    EXPECT_FALSE(parse_absolute_url("https://"));
    EXPECT_FALSE(parse_absolute_url("https://exa mple.com/"));
    EXPECT_FALSE(parse_absolute_url("https://a.com:99999/"));
}

TEST(Url, QueryPairsAreFormEncodedAfterTheExistingQuery)
{
    EXPECT_EQ(*append_query_pairs("https://a.com/p?x=1#top", {{"q", "a b&c"}, {"é", "="}}),
              "https://a.com/p?x=1&q=a+b%26c&%c3%a9=%3d#top");
    EXPECT_EQ(*append_query_pairs("https://a.com", {{"k", "v"}}), "https://a.com/?k=v");
}

TEST(TextDecoding, Utf8LossyReplacesEachMalformedSubpart)
{
    EXPECT_EQ(utf8_lossy("ok é"), "ok é");
    EXPECT_EQ(utf8_lossy("a\xFF" "b"), "a\uFFFD" "b");
    EXPECT_EQ(utf8_lossy("\xE2\x82"), "\uFFFD");         // truncated sequence: one replacement
    EXPECT_EQ(utf8_lossy("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");  // encoded surrogate
    EXPECT_EQ(utf8_lossy("\xF0\x9F\x98\x80"), "\U0001F600");
}

TEST(TextDecoding, CharsetLabelsAsBrowsersReadThem)
{
    EXPECT_EQ(charset_of("text/html; charset=\"Windows-1252\""), "windows-1252");
    EXPECT_EQ(charset_of("text/html;q=1;CHARSET= utf-8 "), "utf-8");
    EXPECT_EQ(charset_of("text/html"), std::nullopt);
    EXPECT_EQ(decode_text("caf\xE9", std::string_view("windows-1252")), "café");
    EXPECT_EQ(decode_text("\x80", std::string_view("iso-8859-1")), "€");  // latin1 means windows-1252 on the web
    EXPECT_EQ(decode_text("caf\xE9", std::nullopt), "caf\uFFFD");
    EXPECT_EQ(decode_text("caf\xE9", std::string_view("no-such-label")), "caf\uFFFD");
    EXPECT_EQ(decode_text("\xEF\xBB\xBFhi", std::string_view("windows-1252")), "hi");
    EXPECT_EQ(decode_text(std::string("\xFF\xFEh\0i\0", 6), std::nullopt), "hi");
    EXPECT_EQ(decode_text("\x82\xA0", std::string_view("shift_jis")), "あ");
}

}
}
