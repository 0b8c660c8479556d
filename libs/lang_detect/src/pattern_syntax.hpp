#pragma once
// The pattern lists are written for an engine whose \d, \w and \s (and their
// negations) have Unicode meanings; RE2's are ASCII-only. The rewrite turns
// them into explicit Unicode classes once, when a list is compiled.
//
// Accepted differences from the full Unicode meanings:
// - \b stays ASCII in RE2 (a word boundary next to a non-ASCII letter is not seen);
// - the rewritten \w takes letters (L), not the Alphabetic property, so letter
//   numbers (Nl, such as U+2160 ROMAN NUMERAL ONE) and other alphabetic
//   symbols (such as U+24B6 CIRCLED LATIN CAPITAL LETTER A) are not word characters.
#include "support/result.hpp"

#include <string>
#include <string_view>

namespace corvanta::lang_detect {

// Word characters: letters, marks, decimal digits, connector punctuation, ZWNJ and ZWJ.
inline constexpr std::string_view WORD_CLASS_ITEMS = R"(\p{L}\p{M}\p{Nd}\p{Pc}\x{200C}\x{200D})";
// Decimal digits.
inline constexpr std::string_view DIGIT_CLASS_ITEMS = R"(\p{Nd})";
// The White_Space code points.
inline constexpr std::string_view SPACE_CLASS_ITEMS =
    R"(\x{9}-\x{D}\x{20}\x{85}\x{A0}\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000})";

// RE2 text with the same meaning as `pattern`; fails on constructs that the
// two engines would read differently and that the rewrite does not cover
// (nested classes, class set operations, a negated shorthand inside a class
// other than the any-character class [\s\S]).
Result<std::string> rewrite_for_re2(std::string_view pattern);

}
