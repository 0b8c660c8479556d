/*
 * Ties language names to their pattern lists and compiles a list when it is first scored. The
 * table holds pointers to lists that live in function-local statics, so copying or sorting entries
 * never copies a list. score_languages copies the table, sorts the copy if priorities are given,
 * and reaches compiled() through score_line.
 */
#include "lang_detect/src/language_list.hpp"

#include "lang_detect/src/compiled_list.hpp"
#include "lang_detect/src/languages/languages.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace corvanta::lang_detect {

LanguageList::LanguageList(std::string_view source_unit, std::span<const PatternSource> patterns)
    : m_source_unit(source_unit)
    , m_patterns(patterns)
{
}

// Defined here because the header only declares CompiledList, and unique_ptr needs the complete
// type to delete it.
LanguageList::~LanguageList() = default;

const CompiledList& LanguageList::compiled() const
{
    // m_compiled is written only inside this call, so later readers can use it without a lock.
    std::call_once(m_compile_once, [this] {
        auto compiled = CompiledList::build(m_patterns);
        if (!compiled) {
            std::fprintf(stderr, "lang_detect: a pattern of the list \"%.*s\" does not compile: %s\n",
                static_cast<int>(m_source_unit.size()), m_source_unit.data(), compiled.error().message.c_str());
            std::abort();
        }
        m_compiled = std::move(*compiled);
    });
    return *m_compiled;
}

// Building the table constructs the list objects but compiles no pattern.
std::span<const Language> language_table()
{
    using namespace languages;
    // "dart" stands twice on purpose: the last entry decides ties among languages.
    static const std::array<Language, 24> table = {{
        {"c", &c_list()}, {"cpp", &cpp_list()}, {"csharp", &csharp_list()}, {"css", &css_list()},
        {"docker", &docker_list()}, {"dart", &dart_list()}, {"go", &go_list()}, {"html", &html_list()},
        {"java", &java_list()}, {"javascript", &javascript_list()}, {"jsx", &jsx_list()}, {"json", &json_list()},
        {"kotlin", &kotlin_list()}, {"markdown", &markdown_list()}, {"php", &php_list()},
        {"python", &python_list()}, {"regex", &regex_list()}, {"ruby", &ruby_list()}, {"rust", &rust_list()},
        {"shell", &shell_list()}, {"sql", &sql_list()}, {"swift", &swift_list()}, {"yaml", &yaml_list()},
        {"dart", &dart_list()},
    }};
    return table;
}

void sort_languages_by_priority(std::vector<Language>& entries, std::span<const std::string> priority)
{
    // The key is the position in the priority list, or the largest size_t for a name not in it.
    // With priority {"go", "c"}, go gets 0, c gets 1 and the rest tie at the maximum, so the order
    // becomes go, c, cpp, csharp and so on. Both "dart" entries get equal keys and stay in the
    // copy.
    auto key = [priority](const Language& language) {
        auto found = std::find(priority.begin(), priority.end(), language.name);
        return found == priority.end() ? std::numeric_limits<std::size_t>::max()
                                       : static_cast<std::size_t>(found - priority.begin());
    };
    std::stable_sort(entries.begin(), entries.end(),
        [&key](const Language& left, const Language& right) { return key(left) < key(right); });
}

}
