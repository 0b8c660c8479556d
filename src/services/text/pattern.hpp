#pragma once
// A compiled ICU regular expression over UTF-8 text. Compiled patterns are
// immutable and may be shared by any number of threads; every call makes its
// own matcher. Syntax is ICU's: \p{...} properties, [a--b] set subtraction,
// \x{...} code points, lazy repetition, "$1" in replacements.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unicode/uversion.h>

#include "support/result.hpp"

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace corvanta::text {

enum PatternFlag : unsigned {
    CaseInsensitive = 1u << 0,
    // ^ and $ at every line; only "\n" ends a line.
    Multiline = 1u << 1,
    // The whole pattern is one literal text.
    Literal = 1u << 2,
    // Only "\n" ends a line for ".", "^" and "$" (ICU also counts "\r" and others).
    UnixLines = 1u << 3,
};

class Pattern {
public:
    static Result<Pattern> compile(std::string_view pattern, unsigned flags = 0);
    // For the fixed patterns of the program: a failure to compile is a bug.
    static Pattern fixed(std::string_view pattern, unsigned flags = 0);

    // Whether the pattern matches anywhere in the text.
    bool find_in(std::string_view text) const;
    // Every non-overlapping match, left to right, replaced; "$1" in the
    // replacement stands for the first group.
    std::string replace_all(std::string_view text, std::string_view replacement) const;
    // The same with the replacement inserted as it is.
    std::string replace_all_literal(std::string_view text, std::string_view replacement) const;
    // Every non-overlapping match, left to right, replaced by what `replacement`
    // makes of its groups (index 0 the whole match; a group that did not take
    // part is empty).
    using Groups = std::vector<std::optional<std::string>>;
    std::string replace_each(std::string_view text, const std::function<std::string(const Groups&)>& replacement) const;
    // Byte ranges [start, end) of every non-overlapping match in the UTF-8 text.
    std::vector<std::pair<size_t, size_t>> match_ranges(std::string_view text) const;
    // The pieces between the matches (a text without a match is one piece).
    std::vector<std::string> split(std::string_view text) const;

private:
    explicit Pattern(std::shared_ptr<const icu::RegexPattern> pattern) : m_pattern(std::move(pattern)) {}
    std::shared_ptr<const icu::RegexPattern> m_pattern;
};

}
