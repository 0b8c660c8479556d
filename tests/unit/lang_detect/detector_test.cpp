/*
 * Checks language detection both as a whole and in its steps: splitting text into lines, testing
 * for blanks, shortening long input, ordering candidates and boosting scores. Detection first
 * turns blank text away, then lets a known interpreter line answer, and only then scores the lines
 * for the candidates that the filter and priority leave. Most whole-text tests compare the winning
 * language together with the score table, so a changed score fails even when the winner stays the
 * same. The last test has several threads share the pattern lists that are built on first use.
 */
#include "lang_detect/detector.hpp"
#include "lang_detect/src/language_list.hpp"
#include "lang_detect/src/lines.hpp"
#include "lang_detect/src/points.hpp"
#include "lang_detect_test_support.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

namespace corvanta::lang_detect {
namespace {

using Statistics = std::unordered_map<std::string, std::int32_t>;

// The score table must hold the winner alone, so a leftover entry for a losing language fails too.
void expect_result(const DetectionResult& result, std::string_view language, std::int32_t score)
{
    EXPECT_EQ(result.language, language);
    EXPECT_EQ(result.statistics, (Statistics{{std::string(language), score}}));
}

// Unknown comes with an empty score table, which sets it apart from a language that won with a
// score of 0.
void expect_unknown(const DetectionResult& result)
{
    EXPECT_EQ(result.language, UNKNOWN_LANGUAGE);
    EXPECT_TRUE(result.statistics.empty());
}

// An empty list is still a filter and admits no language, unlike options without a list, which
// admit all.
DetectOptions only(std::vector<std::string> languages)
{
    DetectOptions options;
    options.languages = std::move(languages);
    return options;
}

TEST(DetectorLines, NormaliseLineEndsThenSplit)
{
    struct Case {
        std::string text;
        std::vector<std::string_view> lines;
    };
    // Two adjacent line ends become one, in a single pass from the left. Three therefore leave two
    // and so one empty line, and four also leave two. A final line end gives an empty last line,
    // and a carriage return alone doesn't end a line.
    const Case cases[] = {
        {"one\r\n\r\ntwo", {"one", "two"}},
        {"one\n\n\ntwo", {"one", "", "two"}},
        {"one\n\n\n\ntwo", {"one", "", "two"}},
        {"one\n", {"one", ""}},
        {"", {""}},
        {"one\rtwo\r", {"one\rtwo\r"}},
    };
    for (const Case& c : cases) {
        // The lines are views into this string, so it needs a name that outlives the comparison.
        std::string normalised = normalise_line_ends(c.text);
        EXPECT_EQ(split_lines(normalised), c.lines) << c.text;
    }
}

TEST(DetectorLines, BlankMeansUnicodeWhiteSpaceOnly)
{
    for (std::string_view blank : {"", " \t\v\f\r", "\u3000\u00a0\u2028"})
        EXPECT_TRUE(is_blank(blank)) << blank;
    // The zero-width space isn't white space in Unicode, and a byte that isn't valid UTF-8 counts
    // as text.
    for (std::string_view text : {"x", " \u200b ", "\xff", " .\t"})
        EXPECT_FALSE(is_blank(text)) << text;
}

TEST(Detector, BlankTextIsUnknownEvenWhenUnknownIsRefused)
{
    // Blank text is turned away before this option matters, so both calls must answer unknown.
    DetectOptions never_unknown;
    never_unknown.never_unknown = true;
    for (std::string_view text : {"", " \t\n\n  \n\r\n"}) {
        expect_unknown(detect_language(text));
        expect_unknown(detect_language(text, never_unknown));
    }
}

TEST(Detector, InterpreterLinesAnswerBeforeScoringAndIgnoreTheFilter)
{
    struct Case {
        std::string text;
        std::string_view language;  // empty: no early answer
    };
    // A program named through env may follow options, as in "-S perl -w", and wide spaces separate
    // as well. The match is exact, so "Node" and "python3" give no early answer. Bash called
    // directly is "bash", but through env it is "shell".
    const Case cases[] = {
        {"#! /usr/bin/env node\nprint(1)", "javascript"},
        {"#!/usr/bin/env -S perl -w\nprint(1)", "perl"},
        {"#!\u3000/usr/bin/env\u00a0deno", "javascript"},
        {"#! /usr/bin/env bash", "shell"},
        {"#!/bin/bash", "bash"},
        {"#!/bin/bash -e\nimport os", "bash"},
        {"#!/usr/bin/env python3\nprint(1)", ""},
        {"#!/bin/sh\nprint(1)", ""},
        {"#!\nprint(1)", ""},
        {"#! /usr/bin/env Node\nprint(1)", ""},
    };
    for (const Case& c : cases) {
        // The filter admits only Python, so any other answer must come from the interpreter line,
        // with its fixed score of 1. Where that line gives none, print(1) is scored and earns 5.
        auto result = detect_language(c.text, only({"python"}));
        if (c.language.empty())
            expect_result(result, "python", 5);
        else
            expect_result(result, c.language, 1);
    }
}

TEST(Detector, LongTextsKeepLinesEqualToTheirFirstTenth)
{
    // Ten lines of which one is SQL, then Python, with one more copy of the SQL line.
    std::string text = "SELECT * FROM a\n";
    for (int i = 2; i <= 10; ++i)
        text += "note " + std::to_string(i) + "\n";
    for (int i = 11; i <= 100; ++i)
        text += i == 60 ? "SELECT * FROM a\n" : "import os\n";
    // With its final line feed the text splits into 101 lines and is shortened; without it there
    // are exactly 100 and it is kept whole.
    std::string without_final_line_feed = text.substr(0, text.size() - 1);
    DetectOptions keep_all;
    keep_all.shorten_long_input = false;

    // The first tenth of 101 lines is 10, and only lines equal to one of them are kept. Both SQL
    // lines stay and give 2 * 2 = 4, while none of the 89 Python lines does.
    expect_result(detect_language(text), "sql", 4);
    expect_result(detect_language(without_final_line_feed), "python", 89 * 5);
    expect_result(detect_language(text, keep_all), "python", 89 * 5);
}

TEST(Detector, ShorteningKeepsLaterCopiesOfTopLinesInOrder)
{
    // 25 lines give a top part of 25 / 10 = 2 lines, "}" and the empty one. Their copies at 7 and
    // 20 are kept in place and every "x" is dropped. With 9 lines the top part is empty, so
    // nothing is kept.
    std::vector<std::string_view> lines(25, "x");
    lines[0] = "}";
    lines[1] = "";
    lines[7] = "}";
    lines[20] = "";
    EXPECT_EQ(keep_near_top_lines(lines), (std::vector<std::string_view>{"}", "", "}", ""}));
    EXPECT_TRUE(keep_near_top_lines(std::vector<std::string_view>(9, "x")).empty());
}

TEST(Detector, PriorityBoostIsComputedInSinglePrecisionAndSaturates)
{
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t score;
        std::size_t position, count;
        std::int32_t boosted;
    };
    // The factor is 1 plus a tenth for each place from the position to the end of the list.
    // Position 0 of 3 gives 1.3, so 10 becomes 13; position 6 of 7 gives 1.1, so 7 becomes 7.7 and
    // is cut to 7. Cutting goes towards zero, and results beyond 32 bits stop at the limit:
    // 2,000,000,000 * 1.1 gives max.
    const Case cases[] = {
        {10, 0, 3, 13}, {10, 2, 3, 11}, {-20, 0, 3, -26}, {7, 6, 7, 7}, {7, 0, 7, 11},
        {90, 0, 3, 116},  // 117 in double precision
        {45, 0, 4, 63},   // 62 in double precision
        {2'000'000'000, 0, 1, max}, {-2'000'000'000, 0, 1, min}, {max, 0, 3, max}, {min, 0, 3, min},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boost_score(c.score, c.position, c.count), c.boosted) << c.score << " at " << c.position << "/" << c.count;
    // The sum is made in 64 bits, because adding 5 to max in 32 bits would overflow before the
    // function saw it.
    EXPECT_EQ(saturate(std::int64_t{max} + 5), max);
    EXPECT_EQ(saturate(std::int64_t{min} - 5), min);
}

TEST(Detector, TiesGoToTheLaterCandidateAndPriorityReordersAndBoosts)
{
    // "print(1)" scores 5 for python and for swift alone.
    DetectOptions python_first;
    // A single priority name gives 5 * 1.1 = 5.5, cut to 5. Python is moved to the front but gains
    // nothing, so the tie still goes to swift, which comes later.
    python_first.priority = std::vector<std::string>{"python"};
    DetectOptions both_python_first = python_first;
    both_python_first.languages = std::vector<std::string>{"swift", "python"};
    DetectOptions ranked;
    ranked.priority = std::vector<std::string>{"swift", "python"};
    DetectOptions ranked_python = ranked;
    ranked_python.priority = std::vector<std::string>{"python", "swift"};
    DetectOptions ranked_with_stranger = ranked;
    // Unknown names count in the length: 5 * 1.3 and 5 * 1.2 both truncate to 6.
    ranked_with_stranger.priority = std::vector<std::string>{"python", "swift", "nothing"};

    expect_result(detect_language("print(1)"), "swift", 5);
    expect_result(detect_language("print(1)", python_first), "swift", 5);
    expect_result(detect_language("print(1)", both_python_first), "swift", 5);
    // With two names the first gets 5 * 1.2 = 6 and the second 5 * 1.1, cut to 5, so whichever is
    // named first wins outright.
    expect_result(detect_language("print(1)", ranked), "swift", 6);
    expect_result(detect_language("print(1)", ranked_python), "python", 6);
    expect_result(detect_language("print(1)", ranked_with_stranger), "swift", 6);
}

TEST(Detector, PriorityOrderPutsNamedLanguagesFirst)
{
    auto table = language_table();
    // Sorting works in place, so the test sorts a copy of the table.
    std::vector<Language> entries(table.begin(), table.end());
    std::vector<std::string> priority = {"rust", "nothing", "dart", "c"};
    sort_languages_by_priority(entries, priority);
    std::vector<std::string_view> names;
    for (const Language& entry : entries)
        names.push_back(entry.name);
    // Dart has two entries in the table and both move up together. The unknown name takes no
    // place, and languages without a priority follow, from cpp and csharp to yaml.
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.begin() + 6),
        (std::vector<std::string_view>{"rust", "dart", "dart", "c", "cpp", "csharp"}));
    EXPECT_EQ(names.back(), "yaml");
}

TEST(Detector, NothingMatchingIsUnknownOrTheLastDartEntry)
{
    const std::string prose = "Meet me at noon\nThe weather looks fine today";
    DetectOptions never_unknown;
    never_unknown.never_unknown = true;
    expect_unknown(detect_language(prose));
    // Refusing unknown gives an answer with a score of 0, and that entry appears in the score
    // table.
    expect_result(detect_language(prose, never_unknown), "dart", 0);
}

TEST(Detector, FilterAdmitsOnlyExactNames)
{
    DetectOptions none = only({});
    DetectOptions none_never_unknown = none;
    none_never_unknown.never_unknown = true;
    expect_unknown(detect_language("import os", none));
    // With no candidate left there is nothing to fall back on, so the answer is unknown even when
    // unknown is refused.
    expect_unknown(detect_language("import os", none_never_unknown));
    expect_unknown(detect_language("import os", only({"Python"})));
    expect_result(detect_language("import os", only({"java", "python"})), "python", 5);
    // Scores add up over lines: three imports at 5 each give 15.
    expect_result(detect_language("import os\nimport os\nimport os"), "python", 15);
}

TEST(Detector, RecognisesATypicalSnippetOfEachLanguage)
{
    // Listing every detectable language must give the same winner as no filter at all.
    DetectOptions all_enabled = only({DETECTABLE_LANGUAGES.begin(), DETECTABLE_LANGUAGES.end()});
    for (std::string_view language : DETECTABLE_LANGUAGES) {
        std::string text = testing::snippet(language);
        EXPECT_EQ(detect_language(text).language, language);
        EXPECT_EQ(detect_language(text, all_enabled).language, language);
    }
}

TEST(Detector, LongAndMalformedLinesStillGiveAnAnswer)
{
    // Lines built to make backtracking engines run away on the JSX patterns.
    std::string nested(200'000, '{');
    std::string tags;
    for (int i = 0; i < 20'000; ++i)
        tags += "(<A b={c} ";
    // The last text holds bytes that aren't valid UTF-8. The test fixes no particular language,
    // only that there is an answer and that a second run gives the same scores.
    for (const std::string& text : {nested, tags, std::string("\xc3\x28 int x = 1;\n\xff\xfe")}) {
        DetectionResult first = detect_language(text);
        EXPECT_FALSE(first.language.empty());
        EXPECT_EQ(detect_language(text).statistics, first.statistics);
    }
}

TEST(Detector, ConcurrentFirstUsesAgreeWithSerialDetections)
{
    // Threads start before any list is compiled, so they meet the one-time builds.
    std::vector<std::string> texts;
    for (std::string_view language : DETECTABLE_LANGUAGES)
        texts.push_back(testing::snippet(language));
    // The outer vector has its full size before any thread starts and each thread appends only to
    // its own slot, so no lock is needed.
    std::vector<std::vector<std::string>> found(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < found.size(); ++t) {
        threads.emplace_back([&texts, &found, t] {
            // Each thread starts at a different text, so different languages are first used at the
            // same time.
            for (std::size_t i = 0; i < texts.size(); ++i)
                found[t].push_back(detect_language(texts[(i + t) % texts.size()]).language);
        });
    }
    // All threads must finish before their slots are read. The serial answers are computed after
    // that, because running them earlier would build the lists before the threads could meet
    // there.
    for (auto& thread : threads)
        thread.join();
    for (std::size_t t = 0; t < found.size(); ++t) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(found[t][i], detect_language(texts[(i + t) % texts.size()]).language);
    }
}

}
}
