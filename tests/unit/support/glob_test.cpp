#include "support/glob.hpp"

#include <gtest/gtest.h>

using namespace corvanta;
using glob::Syntax;

namespace {

struct Case {
    const char* text;
    const char* pattern;
    bool stars;  // the bridge's window and address rules
    bool full;   // the request filters' '%' operator
};

}

// Both dialects over one table; the rows where they differ are the reason
// both exist ('?' and '\' are plain characters in window labels and URLs).
TEST(Glob, BothDialects)
{
    const Case cases[] = {
        {"main", "main", true, true},
        {"mains", "main", false, false},
        {"drop-path", "drop-*", true, true},
        {"", "*", true, true},
        {"ab", "a*c", false, false},
        {"hello", "h*o", true, true},
        {"abc", "*d", false, false},
        {"https://x.test/a?b=1", "https://*", true, true},
        {"hello", "h?llo", false, true},
        {"h?llo", "h?llo", true, true},
        {"héllo", "h?llo", false, true},
        {"hello", "h?lo", false, false},
        {"a*b", "a\\*b", false, true},
        {"axb", "a\\*b", false, false},
        {"a\\xb", "a\\*b", true, true}, // a '\' that escapes nothing here stands for itself
        {"é", "*\xA9", true, false}, // a stray continuation byte: bytes versus characters
        {"aaa", "a*a*a", true, true},
        {"ab", "**", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glob::matches(c.text, c.pattern, Syntax::stars), c.stars) << c.text << " ~ " << c.pattern;
        EXPECT_EQ(glob::matches(c.text, c.pattern, Syntax::stars_marks_escapes), c.full) << c.text << " ~ " << c.pattern;
    }
}
