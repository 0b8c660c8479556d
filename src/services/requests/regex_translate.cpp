/*
 * Rewrites a user pattern into RE2 syntax in one pass from left to right. The main loop hands
 * escapes, bracket classes and groups to their own steps, which read at a shared position, append
 * to a shared output and leave the position after what they consumed. Verbose mode is resolved
 * here by dropping white space and comments, with a stack that restores the mode when a group
 * closes. Unicode shorthands are expanded into explicit code point ranges taken from ICU. Apart
 * from a few unfinished constructs, faults in the pattern are passed through for RE2 to report.
 */
#include "services/requests/regex_dialect.hpp"

#include <unicode/uniset.h>

#include <cstdio>
#include <vector>

namespace corvanta::requests {

namespace {

std::string hex_escape(UChar32 c)
{
    // The longest result, \x{10FFFF}, takes ten characters and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\x{%X}", static_cast<unsigned>(c));
    return buffer;
}

// Writes the set as class contents without brackets; the ASCII digits, for example, become
// \x{30}-\x{39}, and a range of one code point is written once.
std::string ranges_of(const icu::UnicodeSet& set)
{
    std::string out;
    for (int32_t i = 0; i < set.getRangeCount(); ++i) {
        UChar32 start = set.getRangeStart(i), end = set.getRangeEnd(i);
        out += hex_escape(start);
        if (end != start)
            out += "-" + hex_escape(end);
    }
    return out;
}

std::string build_class(const char* icu_pattern, bool negated)
{
    UErrorCode error = U_ZERO_ERROR;
    icu::UnicodeSet set(icu::UnicodeString(icu_pattern, -1, US_INV), error);
    if (negated)
        set.complement();
    // Surrogates are not valid in UTF-8 text. They are removed after the complement, which would
    // otherwise bring them back in.
    set.remove(0xD800, 0xDFFF);
    return ranges_of(set);
}

// Class contents (without brackets) for \d \D \s \S \w \W by their Unicode
// meaning; RE2's own are ASCII-only.
const std::string& shorthand_class(char letter)
{
    // The sets are built on the first call and then shared by later translations, since building
    // them walks ICU's property data.
    static const std::string digit = build_class("[:Nd:]", false);
    static const std::string non_digit = build_class("[:Nd:]", true);
    static const std::string space = build_class("[:White_Space:]", false);
    static const std::string non_space = build_class("[:White_Space:]", true);
    static const char* word_pattern = "[[:Alphabetic:][:M:][:Nd:][:Pc:][:Join_Control:]]";
    static const std::string word = build_class(word_pattern, false);
    static const std::string non_word = build_class(word_pattern, true);
    switch (letter) {
    case 'd': return digit;
    case 'D': return non_digit;
    case 's': return space;
    case 'S': return non_space;
    case 'w': return word;
    default: return non_word;
    }
}

bool is_shorthand(char c)
{
    return c == 'd' || c == 'D' || c == 's' || c == 'S' || c == 'w' || c == 'W';
}

bool is_verbose_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_hex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

class Translator {
public:
    explicit Translator(std::string_view pattern) : m_in(pattern) {}

    Result<std::string> run()
    {
        while (m_pos < m_in.size()) {
            char c = m_in[m_pos];
            if (m_verbose && is_verbose_space(c)) {
                ++m_pos;
            } else if (m_verbose && c == '#') {
                skip_comment();
            } else if (c == '\\') {
                TRY_STATUS(escape(false));
            } else if (c == '[') {
                TRY_STATUS(character_class());
            } else if (c == '(') {
                TRY_STATUS(open_group());
            } else if (c == ')') {
                close_group();
            } else {
                // Copied byte by byte, which leaves multi-byte UTF-8 characters intact.
                m_out += c;
                ++m_pos;
            }
        }
        return m_out;
    }

private:
    void skip_comment()
    {
        // Stops at the newline, which the main loop then drops as verbose white space.
        while (m_pos < m_in.size() && m_in[m_pos] != '\n')
            ++m_pos;
    }

    // \uXXXX, \u{X..}, \UXXXXXXXX and \U{X..} become RE2's \x{..}.
    bool unicode_escape(char letter)
    {
        // Returns false without moving or writing anything when the digits or the closing brace
        // are missing; the caller then copies the escape unchanged and RE2 refuses it.
        std::size_t start = m_pos + 2;
        if (start < m_in.size() && m_in[start] == '{') {
            std::size_t close = m_in.find('}', start);
            if (close == std::string_view::npos)
                return false;
            m_out += "\\x" + std::string(m_in.substr(start, close - start + 1));
            m_pos = close + 1;
            return true;
        }
        std::size_t digits = letter == 'u' ? 4 : 8;
        if (start + digits > m_in.size())
            return false;
        for (std::size_t i = 0; i < digits; ++i)
            if (!is_hex(m_in[start + i]))
                return false;
        m_out += "\\x{" + std::string(m_in.substr(start, digits)) + "}";
        m_pos = start + digits;
        return true;
    }

    Status escape(bool in_class)
    {
        if (m_pos + 1 >= m_in.size())
            return fail("trailing \\");
        char next = m_in[m_pos + 1];
        if (is_shorthand(next)) {
            const std::string& body = shorthand_class(next);
            // Inside a class the ranges join the brackets already open; outside, they need a pair
            // of their own.
            m_out += in_class ? body : "[" + body + "]";
            m_pos += 2;
            // A hyphen right after a class shorthand is literal, never a range.
            if (in_class && m_in.substr(m_pos).starts_with("-") && !m_in.substr(m_pos).starts_with("-]")) {
                // [\d-z] thus means a digit, a hyphen or z. In [\d-] the hyphen is already literal
                // before the bracket and is left alone.
                m_out += "\\-";
                ++m_pos;
            }
        } else if ((next == 'u' || next == 'U') && unicode_escape(next)) {
        } else if (next == ' ') {
            m_out += "\\x20";
            m_pos += 2;
        } else {
            // Both characters are consumed together, so that an escaped bracket, parenthesis or
            // backslash is not taken for the start of something else.
            m_out += '\\';
            m_out += next;
            m_pos += 2;
        }
        return {};
    }

    Status character_class()
    {
        m_out += '[';
        ++m_pos;
        if (m_pos < m_in.size() && m_in[m_pos] == '^')
            m_out += m_in[m_pos++];
        // A ] in first place, also after ^, is a member and does not close the class: []a] holds ]
        // and a.
        if (m_pos < m_in.size() && m_in[m_pos] == ']')
            m_out += m_in[m_pos++];
        while (m_pos < m_in.size()) {
            char c = m_in[m_pos];
            if (c == ']') {
                m_out += c;
                ++m_pos;
                return {};
            }
            if (c == '\\') {
                TRY_STATUS(escape(true));
            } else if (m_verbose && is_verbose_space(c)) {
                ++m_pos;
            } else if (c == '[' && m_pos + 1 < m_in.size() && m_in[m_pos + 1] == ':') {
                // A named class such as [:alpha:] is copied whole, because its own ] would
                // otherwise end the class early. Without a closing ":]" just the bracket is
                // copied.
                std::size_t close = m_in.find(":]", m_pos + 2);
                std::size_t end = close == std::string_view::npos ? m_pos + 1 : close + 2;
                m_out += m_in.substr(m_pos, end - m_pos);
                m_pos = end;
            } else {
                m_out += c;
                ++m_pos;
            }
        }
        return fail("missing closing ]: " + std::string(m_in));
    }

    // Handles "(?flags)", "(?flags:", "(?<name>" and plain groups; the flag x
    // and u are ours (RE2 knows neither), the others pass on.
    Status open_group()
    {
        // Pushed for every kind of opening, so that each closing parenthesis has a mode to
        // restore; flag_group takes the entry back when no group is really opened.
        m_saved_verbose.push_back(m_verbose);
        // Lookbehinds also start with "(?<" but are not names; they keep their form and RE2
        // refuses them.
        if (m_in.substr(m_pos).starts_with("(?<") && !m_in.substr(m_pos).starts_with("(?<=")
            && !m_in.substr(m_pos).starts_with("(?<!")) {
            m_out += "(?P<";
            m_pos += 3;
            return {};
        }
        if (!m_in.substr(m_pos).starts_with("(?") || m_pos + 2 >= m_in.size() || m_in[m_pos + 2] == 'P') {
            m_out += '(';
            ++m_pos;
            return {};
        }
        return flag_group();
    }

    // Separates the flags handled here from those RE2 gets: "(?ix)" becomes "(?i)" with verbose
    // on, "(?x:a b)" becomes "(?:ab)", and "(?x)" writes nothing. A minus applies to the flags
    // after it.
    Status flag_group()
    {
        std::size_t end = m_pos + 2;
        while (end < m_in.size() && m_in[end] != ')' && m_in[end] != ':')
            ++end;
        if (end >= m_in.size())
            return fail("missing closing ): " + std::string(m_in));
        std::string_view flags = m_in.substr(m_pos + 2, end - m_pos - 2);
        bool scoped = m_in[end] == ':';
        std::string kept;
        bool negate = false;
        bool verbose = m_verbose;
        for (char flag : flags) {
            if (flag == '-')
                negate = true;
            if (flag == 'x')
                verbose = !negate;
            if (flag != 'x' && flag != 'u')
                kept += flag;
        }
        // "(?-x)" leaves a lone minus, which says nothing to RE2.
        if (kept == "-")
            kept.clear();
        if (scoped) {
            m_out += "(?" + kept + ":";
        } else {
            // "(?x)" has no closing parenthesis of its own, so its entry must go. The new mode
            // then lasts until the surrounding group closes: "(a(?x) b) c" becomes "(ab) c".
            m_saved_verbose.pop_back();
            if (!kept.empty())
                m_out += "(?" + kept + ")";
        }
        m_verbose = verbose;
        m_pos = end + 1;
        return {};
    }

    void close_group()
    {
        // With an unmatched parenthesis there is nothing to restore; it is still written, so that
        // RE2 reports it.
        if (!m_saved_verbose.empty()) {
            m_verbose = m_saved_verbose.back();
            m_saved_verbose.pop_back();
        }
        m_out += ')';
        ++m_pos;
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
    std::string m_out;
    bool m_verbose = false;
    // The mode to return to for each group still open, innermost last.
    std::vector<bool> m_saved_verbose;
};

}

Result<std::string> translate_pattern(std::string_view pattern)
{
    return Translator(pattern).run();
}

}
