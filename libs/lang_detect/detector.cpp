#include "lang_detect/detector.hpp"

#include "lang_detect/src/compiled_list.hpp"
#include "lang_detect/src/interpreter.hpp"
#include "lang_detect/src/language_list.hpp"
#include "lang_detect/src/lines.hpp"
#include "lang_detect/src/points.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace corvanta::lang_detect {

namespace {

// A language with its score, or Unknown (no name), which counts as 0.
struct Candidate {
    std::optional<std::string_view> name;
    std::int32_t score = 0;
};

DetectionResult build_detection_result(const Candidate& candidate)
{
    if (!candidate.name)
        return {std::string(UNKNOWN_LANGUAGE), {}};
    std::string name(*candidate.name);
    return {name, {{name, candidate.score}}};
}

// Without a filter every language is scored; names compare exactly.
bool admitted(const DetectOptions& options, std::string_view name)
{
    return !options.languages || std::find(options.languages->begin(), options.languages->end(), name) != options.languages->end();
}

// A line's score does not depend on where it stands, so each distinct line
// is matched once and counted as often as it occurs.
struct CountedLine {
    std::string_view text;
    std::int64_t count = 0;
};

// Blank lines add nothing and are left out.
std::vector<CountedLine> count_scored_lines(std::span<const std::string_view> lines)
{
    std::vector<CountedLine> counted;
    std::unordered_map<std::string_view, std::size_t> positions;
    for (std::string_view line : lines) {
        if (is_blank(line))
            continue;
        auto [position, is_new] = positions.try_emplace(line, counted.size());
        if (is_new)
            counted.push_back({line, 0});
        ++counted[position->second].count;
    }
    return counted;
}

std::int32_t score_lines(std::span<const CountedLine> lines, const LanguageList& list)
{
    std::int64_t total = 0;
    for (const CountedLine& line : lines)
        total += line.count * score_line(line.text, list);
    return saturate(total);
}

std::int32_t apply_priority(std::int32_t score, std::string_view name, const std::vector<std::string>& priority)
{
    auto found = std::find(priority.begin(), priority.end(), name);
    if (found == priority.end())
        return score;
    return boost_score(score, static_cast<std::size_t>(found - priority.begin()), priority.size());
}

// One candidate per admitted table entry, in the working order.
std::vector<Candidate> score_languages(std::span<const CountedLine> lines, const DetectOptions& options)
{
    auto table = language_table();
    std::vector<Language> entries(table.begin(), table.end());
    if (options.priority)
        sort_languages_by_priority(entries, *options.priority);
    // Entries that share a list (the two "dart" entries) share its sum.
    std::map<const LanguageList*, std::int32_t> sums;
    std::vector<Candidate> candidates;
    for (const Language& entry : entries) {
        if (!admitted(options, entry.name))
            continue;
        auto [sum, is_new] = sums.try_emplace(entry.list, 0);
        if (is_new)
            sum->second = score_lines(lines, *entry.list);
        std::int32_t score = sum->second;
        if (options.priority)
            score = apply_priority(score, entry.name, *options.priority);
        candidates.push_back({entry.name, score});
    }
    return candidates;
}

// The highest score wins; on a tie the later candidate.
Candidate choose(std::span<const Candidate> candidates)
{
    const Candidate* winner = &candidates.front();
    for (const Candidate& candidate : candidates) {
        if (candidate.score >= winner->score)
            winner = &candidate;
    }
    return *winner;
}

}

DetectionResult detect_language(std::string_view text, const DetectOptions& options)
{
    std::string normalised = normalise_line_ends(text);
    std::vector<std::string_view> lines = split_lines(normalised);
    if (options.shorten_long_input.value_or(true) && lines.size() > SHORTEN_ABOVE_LINES)
        lines = keep_near_top_lines(lines);

    if (auto language = interpreter_line_language(lines.front()))
        return build_detection_result({*language, 1});

    std::vector<CountedLine> scored = count_scored_lines(lines);
    if (scored.empty())
        return build_detection_result({});

    std::vector<Candidate> candidates = score_languages(scored, options);
    if (!options.never_unknown.value_or(false))
        candidates.push_back({});
    if (candidates.empty())
        return build_detection_result({});
    return build_detection_result(choose(candidates));
}

}
