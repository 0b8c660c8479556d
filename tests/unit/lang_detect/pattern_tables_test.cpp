/*
 * Checks the pattern tables of the languages from three sides: how many patterns each list holds,
 * how many points single lines earn, and whether the compiled matchers find the same patterns as
 * matching one by one. Scores go through list_named and score_line. The matcher tests run every
 * line of corpus, which joins the snippet files, the scored lines and some awkward extra text,
 * through a CompiledList in two ways and compare the results.
 */
#include "lang_detect/detector.hpp"
#include "lang_detect/src/compiled_list.hpp"
#include "lang_detect/src/lines.hpp"
#include "lang_detect/src/points.hpp"
#include "lang_detect_test_support.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

namespace corvanta::lang_detect {
namespace {

using testing::list_named;

TEST(PatternTables, HoldEveryPatternWithItsKind)
{
    // Records per kind across the distinct lists; a slip in copying a list shows here.
    const std::array<int, 24> expected_per_kind = {1, 0, 2, 15, 12, 1, 14, 0, 0, 1, 1, 1, 5, 128, 13, 12, 55, 11, 41, 5, 23, 12, 9, 77};
    // Both tables count the same records: these sizes add up to 439, and so do the numbers per
    // kind. A change to a list therefore needs both updated. A language missing here makes at()
    // throw.
    const std::map<std::string_view, std::size_t> expected_sizes = {
        {"c", 23}, {"cpp", 29}, {"csharp", 32}, {"css", 2}, {"docker", 1}, {"dart", 19}, {"go", 22}, {"html", 8},
        {"java", 30}, {"javascript", 38}, {"jsx", 16}, {"json", 5}, {"kotlin", 16}, {"markdown", 14}, {"php", 22},
        {"python", 17}, {"regex", 9}, {"ruby", 26}, {"rust", 44}, {"shell", 1}, {"sql", 21}, {"swift", 24}, {"yaml", 20},
    };
    std::array<int, 24> per_kind{};
    std::set<const LanguageList*> distinct;
    for (const Language& language : language_table()) {
        EXPECT_EQ(language.list->patterns().size(), expected_sizes.at(language.name)) << language.name;
        // A list shared by two entries is counted once per kind, though its size is still checked
        // for both entries above.
        if (!distinct.insert(language.list).second)
            continue;
        for (const PatternSource& pattern : language.list->patterns())
            ++per_kind.at(pattern.kind);
    }
    EXPECT_EQ(per_kind, expected_per_kind);
    EXPECT_EQ(distinct.size(), 23u);
    EXPECT_EQ(language_table().size(), 24u);
    // These two entries point to one list, which is why 24 entries give 23 distinct lists.
    EXPECT_EQ(language_table()[5].list, language_table()[23].list);
    // The table must begin with the detectable languages in the same order, so that an index into
    // one also fits the other.
    for (std::size_t i = 0; i < DETECTABLE_LANGUAGES.size(); ++i)
        EXPECT_EQ(language_table()[i].name, DETECTABLE_LANGUAGES[i]);
}

TEST(PatternTables, DockerPatternIsBuiltFromTheKeywords)
{
    // The pattern is anchored at the line start and has no word boundary after the group. That is
    // why ADDRESS earns 2 points below, through ADD, while lower-case "from" earns none.
    std::string_view text = list_named("docker").patterns()[0].text;
    EXPECT_TRUE(text.starts_with("^(ADD|ARG|AS|CMD|COPY|CROSS_BUILD|"));
    EXPECT_TRUE(text.ends_with("|USER|VOLUME|WORKDIR)"));
}

// Each case: a line and the points it adds to the named languages.
struct LineCase {
    std::string line;
    // Expected total per language, which may be negative. Languages left out of the map are not
    // checked for that line.
    std::map<std::string, std::int32_t> points;
};

// Many cases are near misses of one another: "{" gives json 5 but 0 once indented, and "$ git
// status" gives shell 2 but 0 without the prompt. An expected 0 is asserted like any other total,
// so it catches a pattern that has become too wide.
const LineCase LINE_CASES[] = {
    {"#include <stdio.h>", {{"c", 5}, {"rust", 1}, {"java", -20}}},
    {"#include <sys/types.h>", {{"c", 0}}},
    {"#[derive(Debug)]", {{"rust", 1}}},
    {R"(println!("{:?}", value);)", {{"rust", 3}}},
    {"  name: value", {{"yaml", 2}}},
    {"  - name: value", {{"yaml", 6}}},
    {"else:", {{"python", 2}}},
    {"import os", {{"python", 5}}},
    {"public static void main(String[] args) {", {{"java", 4}, {"c", -18}}},
    {"public class Main {", {{"java", 4}, {"c", -40}, {"rust", -20}}},
    {"ready && done", {{"python", -20}}},
    {"<style>", {{"html", 4}, {"css", -20}}},
    {"color: red;", {{"css", 2}}},
    {"<!-- open comment", {{"html", 1}}},
    {"NULL NULL NULL", {{"c", 4}}},
    {"def main", {{"c", 0}, {"java", 0}}},
    {"total = a+", {{"python", 2}}},
    {"FROM debian:12", {{"docker", 2}}},
    {"ADDRESS", {{"docker", 2}}},
    {"from debian:12", {{"docker", 0}}},
    {"---", {{"markdown", 12}}},
    {"{", {{"json", 5}}},
    {"  {", {{"json", 0}}},
    {"$ git status", {{"shell", 2}}},
    {"git status", {{"shell", 0}}},
    {"import Foundation", {{"swift", 0}}},
    {"println(x)", {{"kotlin", 5}}},
    {"SELECT * FROM users", {{"sql", 2}}},
    {"select * from users", {{"sql", 0}}},
    {"-- note", {{"sql", 1}}},
    {"val x = 5", {{"javascript", -40}}},
    {"<div>{item.name()}</div>", {{"jsx", 8}}},
    {"using System;", {{"csharp", 5}, {"go", -20}, {"javascript", -20}}},
    {"package main", {{"go", 5}}},
    {"/ab+c/i", {{"regex", 2}}},
    {"#region Helpers", {{"csharp", 2}}},
    {"#endregion", {{"csharp", 0}}},
    {"begin", {{"javascript", 0}}},
};

TEST(PatternTables, LinesAddThePointsOfTheirMatchingPatterns)
{
    for (const LineCase& c : LINE_CASES) {
        for (const auto& [language, points] : c.points)
            EXPECT_EQ(score_line(c.line, list_named(language)), points) << c.line << " / " << language;
    }
}

TEST(PatternTables, UnindentedMappingLineAddsNothingAnywhere)
{
    // Indentation makes the difference: the same text with two leading spaces earns yaml 2 in the
    // cases above.
    for (const Language& language : language_table())
        EXPECT_EQ(score_line("name: value", *language.list), 0) << language.name;
}

// Lines that exercise every list: the sample snippets, the cases above,
// non-ASCII text and long lines.
std::vector<std::string> corpus()
{
    std::vector<std::string> lines;
    for (std::string_view language : DETECTABLE_LANGUAGES) {
        std::string text = testing::snippet(language);
        // The lines are copied into strings, because the text they are cut from is destroyed at
        // the end of each round.
        for (std::string_view line : split_lines(text))
            lines.emplace_back(line);
    }
    for (const LineCase& c : LINE_CASES)
        lines.push_back(c.line);
    // The ideographic space here and the no-break space in the next line count as white space for
    // the rewritten \s, so these lines reach the Unicode parts of the classes as well as
    // multi-byte letters.
    lines.push_back("fn größe(ñ: &str) -> Größe { let café = «x»; }\u3000ok");
    lines.push_back("if (a\u00a0=== b) { return <Émoji😀 value={x.y()} />; }");
    std::string minified;
    // The 200 rounds make one line of 11890 bytes, with script and markup mixed so that patterns
    // can match at many places.
    for (int i = 0; i < 200; ++i)
        minified += "var a" + std::to_string(i) + "=function(e){return e.map(t=>t*2)};<A b={c.d()}></A>";
    lines.push_back(minified);
    return lines;
}

TEST(PatternTables, OnePassAgreesWithPatternByPatternMatching)
{
    auto lines = corpus();
    std::vector<int> together, alone;
    for (const Language& language : language_table()) {
        const CompiledList& compiled = language.list->compiled();
        for (const std::string& line : lines) {
            compiled.find_matches(line, together);
            compiled.find_matches_one_by_one(line, alone);
            // Vectors compare by content and order, so both methods must report the same matches
            // in the same order. The message shows at most 80 bytes, since the minified line would
            // flood it.
            ASSERT_EQ(together, alone) << language.name << ": " << line.substr(0, 80);
        }
    }
}

TEST(PatternTables, SetWithoutEnoughMemoryFallsBackToSingleExpressions)
{
    auto lines = corpus();
    std::vector<int> starved, expected;
    for (std::string_view name : {"jsx", "rust", "javascript"}) {
        const LanguageList& list = list_named(name);
        // Building with a limit of 65536 must still succeed: too little memory may change how
        // matches are found, but not which ones. The reference comes from the list's normal
        // compiled form, matched one by one.
        auto small = CompiledList::build(list.patterns(), 64 << 10);
        ASSERT_TRUE(small.has_value());
        for (const std::string& line : lines) {
            (*small)->find_matches(line, starved);
            list.compiled().find_matches_one_by_one(line, expected);
            ASSERT_EQ(starved, expected) << name << ": " << line.substr(0, 80);
        }
    }
}

TEST(PatternTables, OriginalTextIsKeptBesideTheRewrittenOne)
{
    const CompiledList& compiled = list_named("c").compiled();
    EXPECT_EQ(compiled.original(0), R"((char|long|int|float|double)\s+\w+\s*=?)");
    EXPECT_NE(compiled.rewritten(0), compiled.original(0));
    // The source pattern contains no \p{L}, so finding it here shows that \w was expanded, while
    // original() still returns the text as written in the table.
    EXPECT_NE(compiled.rewritten(0).find(R"(\p{L})"), std::string_view::npos);
}

}
}
