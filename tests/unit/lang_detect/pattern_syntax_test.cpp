/*
 * Checks that rewrite_for_re2 turns the shorthands \w, \d and \s into explicit Unicode classes
 * that RE2 matches as intended, and that it gives no value for patterns it cannot carry over. The
 * first tests compare the rewritten text itself. The later ones compile that text through
 * rewritten and whole, then match one UTF-8 encoded code point at a time, first against a
 * hand-written table and then against ICU's properties.
 */
#include "lang_detect/src/pattern_syntax.hpp"

#include <gtest/gtest.h>
#include <re2/re2.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstring>
#include <memory>
#include <string>

namespace corvanta::lang_detect {
namespace {

// A refused pattern is reported here but does not stop the test: the caller goes on with an empty
// string, so later mismatches in the same test may only follow from this one.
std::string rewritten(std::string_view pattern)
{
    auto text = rewrite_for_re2(pattern);
    EXPECT_TRUE(text.has_value()) << pattern;
    return text.value_or("");
}

TEST(PatternSyntax, RewritesShorthandsAndKeepsEverythingElse)
{
    // The expected texts are built from the same class constants, so this test fixes where the
    // items go, while the code point tests below check what the items contain.
    const std::string word = "[" + std::string(WORD_CLASS_ITEMS) + "]";
    const std::string space = "[" + std::string(SPACE_CLASS_ITEMS) + "]";
    struct Case {
        std::string pattern;
        std::string expected;
    };
    // Outside brackets a shorthand gets brackets of its own, and inside a class only its items are
    // spliced in, so [$\w]* keeps its single pair. The pair [\s\S] means any character including a
    // newline, hence (?s:.). Escapes such as \/ and a leading ] as in []a] must come through
    // unchanged.
    const Case cases[] = {
        {R"(\w+)", word + "+"},
        {R"(\W)", "[^" + std::string(WORD_CLASS_ITEMS) + "]"},
        {R"(\s*\S)", space + "*[^" + std::string(SPACE_CLASS_ITEMS) + "]"},
        {R"(\d+\.)", "[" + std::string(DIGIT_CLASS_ITEMS) + "]+\\."},
        {R"([$\w]*)", "[$" + std::string(WORD_CLASS_ITEMS) + "]*"},
        {R"([^\s].*)", "[^" + std::string(SPACE_CLASS_ITEMS) + "].*"},
        {R"(import\s*\([\s\S]*?\))", "import" + space + R"(*\((?s:.)*?\))"},
        {R"(\A\/\b\{:\?}\"\!)", R"(\A\/\b\{:\?}\"\!)"},
        {R"(#[\[derive\(.*\)\]])", R"(#[\[derive\(.*\)\]])"},
        {R"([]a])", R"([]a])"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(rewritten(pattern), expected) << pattern;
}

TEST(PatternSyntax, RejectsConstructsTheEnginesReadDifferently)
{
    // In order: a nested bracket, a negated shorthand beside another item, two set operators, and
    // two classes that never close. In the last one the escaped parenthesis is a member of the
    // class and ends nothing.
    for (std::string_view pattern : {R"([a[b]])", R"([\W_])", R"([a--b])", R"([a&&b])", R"([abc)", R"([a\)"})
        EXPECT_FALSE(rewrite_for_re2(pattern).has_value()) << pattern;
}

// What the rewritten classes match, by kind of code point.
struct CodePointCase {
    UChar32 code_point;
    const char* kind;
    bool word;
    bool digit;
    bool space;
};

// Each decimal digit is a word character too, but the other numbers, such as U+00B2, are neither.
// The two accepted differences are alphabetic for Unicode and still expected not to match \w.
const CodePointCase CODE_POINTS[] = {
    {'a', "letter Ll", true, false, false},
    {0x00C9, "letter Lu", true, false, false},
    {0x01C5, "letter Lt", true, false, false},
    {0x02B0, "letter Lm", true, false, false},
    {0x3042, "letter Lo", true, false, false},
    {0x0301, "mark Mn", true, false, false},
    {0x0903, "mark Mc", true, false, false},
    {0x20DD, "mark Me", true, false, false},
    {'7', "decimal digit Nd", true, true, false},
    {0x0663, "decimal digit Nd (Arabic-Indic)", true, true, false},
    {0xFF19, "decimal digit Nd (full width)", true, true, false},
    {0x00B2, "other number No", false, false, false},
    {0x2460, "other number No", false, false, false},
    {0x2160, "letter number Nl (accepted difference)", false, false, false},
    {0x24B6, "other alphabetic symbol So (accepted difference)", false, false, false},
    {'_', "connector punctuation Pc", true, false, false},
    {0x203F, "connector punctuation Pc", true, false, false},
    {0x200C, "joiner ZWNJ", true, false, false},
    {0x200D, "joiner ZWJ", true, false, false},
    {' ', "white space", false, false, true},
    {'\t', "white space", false, false, true},
    {0x0B, "white space", false, false, true},
    {0x85, "white space", false, false, true},
    {0xA0, "white space", false, false, true},
    {0x1680, "white space", false, false, true},
    {0x2007, "white space", false, false, true},
    {0x2028, "white space", false, false, true},
    {0x202F, "white space", false, false, true},
    {0x3000, "white space", false, false, true},
    {0x200B, "zero width space (not white space)", false, false, false},
    {0x180E, "Mongolian vowel separator (not white space)", false, false, false},
    {0xFEFF, "byte order mark", false, false, false},
    {'-', "punctuation", false, false, false},
};

std::string utf8(UChar32 code_point)
{
    // Four bytes hold the longest UTF-8 form. The macro advances length and writes no terminator,
    // so the string needs the explicit length: U+00C9 gives C3 89 and length 2.
    char buffer[4];
    int32_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, code_point);
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::unique_ptr<RE2> whole(std::string_view pattern)
{
    auto expression = std::make_unique<RE2>(rewritten(pattern));
    EXPECT_TRUE(expression->ok()) << expression->error();
    return expression;
}

TEST(PatternSyntax, UnicodeClassesMatchTheirKindsOfCodePoints)
{
    // FullMatch needs the class to consume the whole encoded character, so a match on one byte of
    // a longer sequence would not count.
    auto word = whole(R"(\w)"), digit = whole(R"(\d)"), space = whole(R"(\s)");
    auto not_word = whole(R"(\W)"), not_space = whole(R"([^\s])"), word_in_class = whole(R"([\w])");
    for (const auto& c : CODE_POINTS) {
        std::string text = utf8(c.code_point);
        SCOPED_TRACE(std::string(c.kind) + " U+" + std::to_string(c.code_point));
        EXPECT_EQ(RE2::FullMatch(text, *word), c.word);
        // \w alone and \w inside brackets are rewritten differently, yet must accept the same
        // characters.
        EXPECT_EQ(RE2::FullMatch(text, *word_in_class), c.word);
        EXPECT_EQ(RE2::FullMatch(text, *not_word), !c.word);
        EXPECT_EQ(RE2::FullMatch(text, *digit), c.digit);
        EXPECT_EQ(RE2::FullMatch(text, *space), c.space);
        EXPECT_EQ(RE2::FullMatch(text, *not_space), !c.space);
    }
}

// Over every code point that both RE2's and ICU's tables know, the rewritten
// classes equal the Unicode definitions except for the accepted differences.
TEST(PatternSyntax, UnicodeClassesAgreeWithIcuOverAllCodePoints)
{
    auto word = whole(R"(\w)"), digit = whole(R"(\d)"), space = whole(R"(\s)");
    const UVersionInfo known = {14, 0, 0, 0};
    int checked = 0;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        UVersionInfo age;
        u_charAge(c, age);
        // Surrogates have no valid UTF-8 form. The version bytes compare from the major number on,
        // so a character of age 15.0 is skipped and one of 14.0 is kept.
        if (U_IS_SURROGATE(c) || u_charType(c) == U_UNASSIGNED || std::memcmp(age, known, sizeof age) > 0)
            continue;
        ++checked;
        std::string text = utf8(c);
        auto mask = U_GET_GC_MASK(c);
        bool alphabetic = u_hasBinaryProperty(c, UCHAR_ALPHABETIC);
        // Alphabetic characters that are neither letters nor marks, such as U+2160 (Nl) and U+24B6
        // (So), are taken out of the expected word set below.
        bool accepted_difference = alphabetic && (mask & (U_GC_L_MASK | U_GC_M_MASK)) == 0;
        bool unicode_word = alphabetic || (mask & (U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK)) != 0
                         || u_hasBinaryProperty(c, UCHAR_JOIN_CONTROL);
        ASSERT_EQ(RE2::FullMatch(text, *word), unicode_word && !accepted_difference) << "U+" << c;
        ASSERT_EQ(RE2::FullMatch(text, *digit), u_charType(c) == U_DECIMAL_DIGIT_NUMBER) << "U+" << c;
        ASSERT_EQ(RE2::FullMatch(text, *space), static_cast<bool>(u_isUWhiteSpace(c))) << "U+" << c;
    }
    // Guards against a filter that skips nearly everything, which would let the loop pass without
    // testing much.
    EXPECT_GT(checked, 200000);
}

}
}
