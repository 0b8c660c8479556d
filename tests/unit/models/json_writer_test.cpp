/*
 * Pins the exact bytes the JSON writer puts out: escapes just where JSON needs them, one U+FFFD
 * for each byte of a broken sequence, and commas that the writer places by itself between members
 * and elements.
 */
#include <gtest/gtest.h>

#include "models/json_writer.hpp"

namespace corvanta::models {
namespace {

std::string as_json_string(std::string_view text)
{
    std::string out;
    append_json_string(out, text);
    return out;
}

TEST(JsonWriter, EscapesOnlyWhatJsonRequires)
{
    EXPECT_EQ(as_json_string("a\"b\\c/d"), R"("a\"b\\c/d")");
    EXPECT_EQ(as_json_string("\b\f\n\r\t"), R"("\b\f\n\r\t")");
    // The length is given because the text starts with a zero byte. 0x7f is above the control
    // range that JSON escapes and passes through.
    EXPECT_EQ(as_json_string(std::string("\x00\x01\x1f\x7f", 4)), "\"\\u0000\\u0001\\u001f\x7f\"");
    EXPECT_EQ(as_json_string("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"), "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"");
}

TEST(JsonWriter, ReplacesEachBrokenSequence)
{
    // A stray continuation byte, a truncated sequence, an encoded surrogate
    // and an overlong form each become U+FFFD.
    EXPECT_EQ(as_json_string("\x80"), "\"\xEF\xBF\xBD\"");
    // Two bytes of an unfinished three-byte sequence give two replacements, not one.
    EXPECT_EQ(as_json_string("a\xe2\x82"), "\"a\xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_EQ(as_json_string("\xed\xa0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_EQ(as_json_string("\xc0\xaf"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(JsonWriter, SeparatesMembersAndElements)
{
    std::string out;
    JsonWriter writer(out);
    writer.begin_object();
    writer.key("a");
    writer.begin_array();
    writer.integer(-1);
    writer.unsigned_integer(2);
    writer.begin_object();
    writer.end_object();
    writer.end_array();
    writer.key("b");
    writer.null();
    writer.end_object();
    EXPECT_EQ(out, R"({"a":[-1,2,{}],"b":null})");
}

}
}
