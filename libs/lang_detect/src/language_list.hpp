#pragma once
// The fixed pattern lists and the table that names them.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::lang_detect {

// Selects the points a matching pattern adds (see KIND_POINTS); kinds have no names.
using PatternKind = std::uint8_t;

// One pattern as written, with Unicode meanings of \d, \w and \s.
struct PatternSource {
    PatternKind kind;
    std::string_view text;
};

class CompiledList;

// One language's ordered pattern list. Nothing is compiled until the list is
// first scored, so a language that is always filtered out costs nothing.
class LanguageList {
public:
    LanguageList(std::string_view source_unit, std::span<const PatternSource> patterns);
    ~LanguageList();
    LanguageList(const LanguageList&) = delete;
    LanguageList& operator=(const LanguageList&) = delete;

    std::string_view source_unit() const { return m_source_unit; }
    std::span<const PatternSource> patterns() const { return m_patterns; }

    // Compiled once; concurrent first users wait for the one builder. A
    // pattern that does not compile is a defect of the table and stops the
    // program, naming this list's source unit.
    const CompiledList& compiled() const;

private:
    std::string_view m_source_unit;
    std::span<const PatternSource> m_patterns;
    mutable std::once_flag m_compile_once;
    mutable std::unique_ptr<CompiledList> m_compiled;
};

// One entry of the language table; entries may share a list.
struct Language {
    std::string_view name;
    const LanguageList* list;
};

// The 24 entries in table order ("dart" stands twice, on one list).
std::span<const Language> language_table();

// Stable sort: languages named in `priority` first, in its order, then the
// rest in table order.
void sort_languages_by_priority(std::vector<Language>& entries, std::span<const std::string> priority);

}
