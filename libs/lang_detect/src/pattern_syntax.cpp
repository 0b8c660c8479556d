/*
 * Translates a pattern in a single left-to-right pass into text that RE2 reads with Unicode
 * shorthands. rewrite_for_re2 copies characters and expands shorthands outside brackets; at each
 * `[` it hands over to rewrite_class, which appends the finished class to the same output and
 * returns where to go on. Constructs that cannot be carried over end the rewrite with an error.
 */
#include "lang_detect/src/pattern_syntax.hpp"

namespace corvanta::lang_detect {

namespace {

// The class items of a lower-case shorthand (d, w, s), or empty for any other letter.
std::string_view shorthand_items(char letter)
{
    switch (letter) {
    case 'd': return DIGIT_CLASS_ITEMS;
    case 'w': return WORD_CLASS_ITEMS;
    case 's': return SPACE_CLASS_ITEMS;
    default: return {};
    }
}

bool is_negated_shorthand(char letter)
{
    return letter == 'D' || letter == 'W' || letter == 'S';
}

char lower(char letter)
{
    return static_cast<char>(letter - 'A' + 'a');
}

// Rewrites the class that opens at `open`; gives the position after its end.
Result<std::size_t> rewrite_class(std::string_view pattern, std::size_t open, std::string& out)
{
    std::size_t at = open + 1;
    bool negated = at < pattern.size() && pattern[at] == '^';
    if (negated)
        ++at;
    // "Any character, line end included" needs no class expansion.
    std::string_view rest = pattern.substr(at);
    // Tested before the loop, because the loop refuses the `\S` in these two forms. The skip of 5
    // below covers the two shorthands and the closing bracket.
    if (!negated && (rest.starts_with(R"(\s\S])") || rest.starts_with(R"(\S\s])"))) {
        out += "(?s:.)";
        return at + 5;
    }
    std::string items;
    // `first` makes a `]` right after the opening a literal member, so `[]a]` is a class of `]`
    // and `a`.
    for (bool first = true; at < pattern.size(); first = false) {
        char c = pattern[at];
        if (c == ']' && !first) {
            out += negated ? "[^" : "[";
            out += items;
            out += ']';
            return at + 1;
        }
        if (c == '\\') {
            if (at + 1 >= pattern.size())
                return fail(std::string("a class ends in a lone backslash"));
            char escaped = pattern[at + 1];
            if (is_negated_shorthand(escaped))
                return fail(std::string("a negated shorthand inside a class is not supported"));
            std::string_view expansion = shorthand_items(escaped);
            // The expansions carry no brackets of their own, so they fit among other items:
            // `[\w$]` keeps its `$` after the word items. Other escapes, such as `\{`, are copied
            // as a pair.
            items += expansion.empty() ? pattern.substr(at, 2) : expansion;
            at += 2;
            continue;
        }
        if (c == '[')
            return fail(std::string("nested classes are read differently by RE2"));
        // Only a doubled sign is refused; a single `-`, as in `[a-z]` or `[+-]`, passes through.
        bool doubled = at + 1 < pattern.size() && pattern[at + 1] == c;
        if (doubled && (c == '&' || c == '-' || c == '~'))
            return fail(std::string("class set operations are read differently by RE2"));
        items += c;
        ++at;
    }
    return fail(std::string("a class is not closed"));
}

}

Result<std::string> rewrite_for_re2(std::string_view pattern)
{
    std::string out;
    out.reserve(pattern.size() * 2);
    std::size_t at = 0;
    while (at < pattern.size()) {
        char c = pattern[at];
        if (c == '[') {
            at = TRY(rewrite_class(pattern, at, out));
            continue;
        }
        if (c == '\\' && at + 1 < pattern.size()) {
            char escaped = pattern[at + 1];
            bool negated = is_negated_shorthand(escaped);
            std::string_view expansion = shorthand_items(negated ? lower(escaped) : escaped);
            if (expansion.empty()) {
                out += pattern.substr(at, 2);
            } else {
                out += negated ? "[^" : "[";
                out += expansion;
                out += ']';
            }
            // Taking both characters keeps an escaped one from being read again: `\[` opens no
            // class, and in `\\d` the `d` stays a plain letter.
            at += 2;
            continue;
        }
        out += c;
        ++at;
    }
    return out;
}

}
