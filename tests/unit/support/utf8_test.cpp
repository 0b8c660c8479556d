#include "support/utf8.hpp"

#include <gtest/gtest.h>
#include <string>

using namespace corvanta;

namespace {

struct Case {
    std::string text;
    std::size_t invalid_at; // npos: valid
};

}

// The rows cover what the former per-folder checks disagreed on: overlong
// forms, surrogates and code points past U+10FFFF passed the lead-byte-only
// checks and are refused now, as the real secret store and the desktop-file
// rules refuse them.
TEST(Utf8, WellFormedness)
{
    constexpr auto valid = std::string::npos;
    const Case cases[] = {
        {"", valid},
        {"plain", valid},
        {"h\xC3\xA9llo", valid},
        {"\xE2\x82\xAC", valid},
        {"\xF0\x9F\x98\x80", valid},
        {"\xF4\x8F\xBF\xBF", valid},          // U+10FFFF
        {"\xED\x9F\xBF", valid},              // U+D7FF
        {std::string("a\0b", 3), valid},
        {"\xC3(", 0},
        {"ab\xC3", 2},                        // cut short
        {"\xC0\xAF", 0},                      // overlong, two bytes
        {"\xC1\xBF", 0},
        {"x\xE0\x80\xAF", 1},                 // overlong, three bytes
        {"\xF0\x80\x80\xAF", 0},              // overlong, four bytes
        {"\xED\xA0\x80", 0},                  // a surrogate
        {"\xF4\x90\x80\x80", 0},              // past U+10FFFF
        {"\xF5\x80\x80\x80", 0},
        {"\x80", 0},                          // a lone continuation byte
        {"\xE2\x82", 0},
        {"\xE2\x28\xA1", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::invalid_offset(c.text), c.invalid_at) << testing::PrintToString(c.text);
        EXPECT_EQ(utf8::is_valid(c.text), c.invalid_at == valid) << testing::PrintToString(c.text);
    }
    EXPECT_EQ(utf8::sequence_length(""), 0u);
    EXPECT_EQ(utf8::sequence_length("\xF0\x9F\x98\x80!"), 4u);
    EXPECT_EQ(utf8::sequence_length("\xE2\x82\xACx"), 3u);
    EXPECT_EQ(utf8::sequence_length("\xED\xA0\x80"), 0u);
}
