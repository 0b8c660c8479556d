/*
 * Matches a whole text against a pattern in one loop, without recursion. It remembers only the
 * latest '*' and, on a mismatch, lets that star take one more byte or character before trying
 * again.
 */
#include "support/glob.hpp"

namespace corvanta::glob {

namespace {

// The next character's offset: past the bytes of one UTF-8 sequence.
std::size_t next_character(std::string_view text, std::size_t offset)
{
    std::size_t next = offset + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
        ++next;
    return next;
}

}

bool matches(std::string_view text, std::string_view pattern, Syntax syntax)
{
    const bool full = syntax == Syntax::stars_marks_escapes;
    auto step = [&](std::size_t at) { return full ? next_character(text, at) : at + 1; };
    std::size_t t = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        // Tested before '*' and '?', so an escaped one is literal. When the text's next byte
        // differs, the backslash falls through as an ordinary character.
        if (full && p + 1 < pattern.size() && pattern[p] == '\\' && pattern[p + 1] == text[t]) {
            p += 2;
            ++t;
        } else if (full && p < pattern.size() && pattern[p] == '?') {
            ++p;
            t = step(t);
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // For "abcbd" against "a*bd", the star first takes nothing and "b" matches, but "c" is
            // not "d"; the star then grows to "bc" and "bd" matches the end.
            p = star + 1;
            t = resume = step(resume);
        } else {
            return false;
        }
    }
    // Stars left over match an empty rest; any other leftover means no match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}
