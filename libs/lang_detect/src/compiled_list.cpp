/*
 * Turns a language's pattern table into RE2 matchers and scores single lines with them. Building
 * rewrites the patterns, adds them to one RE2::Set and compiles it; a position in the table, in
 * the rewritten texts, in the Set and in the single expressions is the same index throughout.
 * score_line relies on that when it maps matched indices to kinds and kinds to points. Matching
 * asks the Set first and turns to single expressions, compiled on first need, when the Set cannot
 * answer.
 */
#include "lang_detect/src/compiled_list.hpp"

#include "lang_detect/src/pattern_syntax.hpp"
#include "lang_detect/src/points.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace corvanta::lang_detect {

namespace {

RE2::Options engine_options(std::int64_t memory)
{
    RE2::Options options;
    options.set_log_errors(false);
    options.set_max_mem(memory);
    return options;
}

// Turns the zero-based index into a count from one, so index 0 reads "pattern 1".
std::string describe(std::size_t index, std::string_view pattern, std::string_view problem)
{
    return "pattern " + std::to_string(index + 1) + " \"" + std::string(pattern) + "\": " + std::string(problem);
}

}

// Keeps only a view of the sources, so the table must outlive this object. The Set starts empty
// and unusable: build has to add the patterns and compile it.
CompiledList::CompiledList(std::span<const PatternSource> sources, std::vector<std::string> rewritten, int64_t set_memory)
    : m_sources(sources)
    , m_rewritten(std::move(rewritten))
    , m_set(engine_options(set_memory), RE2::UNANCHORED)
{
}

Result<std::unique_ptr<CompiledList>> CompiledList::build(std::span<const PatternSource> patterns, std::int64_t set_memory)
{
    std::vector<std::string> rewritten;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        auto text = rewrite_for_re2(patterns[i].text);
        if (!text)
            return fail(describe(i, patterns[i].text, text.error().message));
        // Kept after the Set is built, because singles() compiles these texts later.
        rewritten.push_back(std::move(*text));
    }
    auto list = std::make_unique<CompiledList>(patterns, std::move(rewritten), set_memory);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        std::string error;
        // Add numbers patterns from 0 in call order and returns a negative value on a parse error.
        // Adding in table order is what makes a Set index valid for kind().
        if (list->m_set.Add(list->m_rewritten[i], &error) < 0)
            return fail(describe(i, patterns[i].text, error));
    }
    // A Set too large for its budget still leaves every pattern usable alone.
    list->m_set_ready = list->m_set.Compile();
    return list;
}

void CompiledList::find_matches(std::string_view line, std::vector<int>& matches) const
{
    matches.clear();
    if (m_set_ready) {
        RE2::Set::ErrorInfo info{};
        if (m_set.Match(line, &matches, &info)) {
            // The Set promises no order; sorting gives the same ascending answer as the fallback
            // path.
            std::sort(matches.begin(), matches.end());
            return;
        }
        // Match returns false both for "nothing matched" and for a failed search. Only the error
        // kind tells them apart, and without this test a failure would pass for a line with no
        // matches.
        if (info.kind == RE2::Set::kNoError)
            return;
    }
    find_matches_one_by_one(line, matches);
}

void CompiledList::find_matches_one_by_one(std::string_view line, std::vector<int>& matches) const
{
    matches.clear();
    const auto& expressions = singles();
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        if (RE2::PartialMatch(line, *expressions[i]))
            matches.push_back(static_cast<int>(i));
    }
}

const std::vector<std::unique_ptr<RE2>>& CompiledList::singles() const
{
    // The method is const and may run on several threads at once; call_once lets one thread fill
    // the vector while the others wait.
    std::call_once(m_singles_once, [this] {
        for (std::size_t i = 0; i < m_rewritten.size(); ++i) {
            auto expression = std::make_unique<RE2>(m_rewritten[i], engine_options(RE2::Options().max_mem()));
            if (!expression->ok()) {
                // The same text was accepted by the Set, so this is a defect of the table.
                std::fprintf(stderr, "lang_detect: %s\n", describe(i, m_sources[i].text, expression->error()).c_str());
                // Leaving the expression out instead would shift the index of each later pattern
                // and give it the wrong kind.
                std::abort();
            }
            m_singles.push_back(std::move(expression));
        }
    });
    return m_singles;
}

std::int32_t score_line(std::string_view line, const LanguageList& list)
{
    // One buffer per thread avoids an allocation for each line; find_matches clears it first, so
    // nothing carries over from the previous call.
    thread_local std::vector<int> matches;
    const CompiledList& compiled = list.compiled();
    compiled.find_matches(line, matches);
    std::int32_t score = 0;
    // The kind is used directly as an index into KIND_POINTS, so a new kind in a table needs an
    // entry there.
    for (int index : matches)
        score += KIND_POINTS[compiled.kind(static_cast<std::size_t>(index))];
    return score;
}

}
