#pragma once
// A language list compiled for RE2: all patterns in one RE2::Set, so a line is
// scanned once per language, with single expressions as the fallback.
#include "lang_detect/src/language_list.hpp"
#include "support/result.hpp"

#include <re2/re2.h>
#include <re2/set.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::lang_detect {

class CompiledList {
public:
    // The Set's memory budget; RE2's default for one expression is 8 MiB.
    static constexpr std::int64_t DEFAULT_SET_MEMORY = std::int64_t{32} << 20;

    static Result<std::unique_ptr<CompiledList>> build(
        std::span<const PatternSource> patterns, std::int64_t set_memory = DEFAULT_SET_MEMORY);

    // Indices (ascending) of the patterns that match somewhere in the line.
    // Falls back to one-by-one matching when the Set cannot answer (for
    // instance when its automaton runs out of memory on a long line).
    void find_matches(std::string_view line, std::vector<int>& matches) const;
    // The same answer from each expression alone; the fallback path.
    void find_matches_one_by_one(std::string_view line, std::vector<int>& matches) const;

    std::size_t size() const { return m_sources.size(); }
    // The pattern as written and as handed to RE2.
    std::string_view original(std::size_t index) const { return m_sources[index].text; }
    std::string_view rewritten(std::size_t index) const { return m_rewritten[index]; }
    PatternKind kind(std::size_t index) const { return m_sources[index].kind; }

    CompiledList(std::span<const PatternSource> sources, std::vector<std::string> rewritten, int64_t set_memory);

private:
    const std::vector<std::unique_ptr<RE2>>& singles() const;

    std::span<const PatternSource> m_sources;
    std::vector<std::string> m_rewritten;
    RE2::Set m_set;
    bool m_set_ready = false;
    mutable std::once_flag m_singles_once;
    mutable std::vector<std::unique_ptr<RE2>> m_singles;
};

// The points of the list's patterns that match the line, each counted once.
std::int32_t score_line(std::string_view line, const LanguageList& list);

}
