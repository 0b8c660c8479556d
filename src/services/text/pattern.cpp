/*
 * Runs ICU regular expressions on UTF-8 text. compile() builds a pattern that copies can share,
 * and each operation creates its own matcher, so no match state carries over between calls. Most
 * operations convert the text to UTF-16 and the result back; match_ranges() alone matches on the
 * bytes. replace_all_literal(), replace_each() and split() differ only in what they hand to
 * rebuild(). ICU reports errors through a status value, which is checked here and not passed on by
 * the matching operations.
 */
#include "services/text/pattern.hpp"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <stdexcept>

namespace corvanta::text {

namespace {

icu::UnicodeString to_unicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string to_utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

uint32_t icu_flags(unsigned flags)
{
    uint32_t out = 0;
    if (flags & CaseInsensitive)
        out |= UREGEX_CASE_INSENSITIVE;
    // Unix lines make "\n" the only line end; without them "^", "$" and "." would also treat "\r"
    // and other separators as one.
    if (flags & Multiline)
        out |= UREGEX_MULTILINE | UREGEX_UNIX_LINES;
    if (flags & Literal)
        out |= UREGEX_LITERAL;
    if (flags & UnixLines)
        out |= UREGEX_UNIX_LINES;
    return out;
}

// Walks the matches of `pattern` in `subject`, handing each to `on_match`
// with the text between the previous match and this one.
template<typename OnMatch>
icu::UnicodeString rebuild(const icu::RegexPattern& pattern, const icu::UnicodeString& subject, OnMatch&& on_match)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(subject, status));
    icu::UnicodeString out;
    if (U_FAILURE(status))
        return subject;
    // End of the last match, up to which the subject has been dealt with. With digits replaced by
    // "-", "a1b2" adds "a" and "-", moves to 2, then adds "b" and "-"; whatever follows the last
    // match is appended after the loop.
    int32_t copied = 0;
    while (matcher->find(status) && U_SUCCESS(status)) {
        int32_t start = matcher->start(status);
        int32_t end = matcher->end(status);
        out.append(subject, copied, start - copied);
        on_match(*matcher, out);
        copied = end;
    }
    out.append(subject, copied, subject.length() - copied);
    return out;
}

}

Result<Pattern> Pattern::compile(std::string_view pattern, unsigned flags)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parse_error {};
    std::shared_ptr<const icu::RegexPattern> compiled(
        icu::RegexPattern::compile(to_unicode(pattern), icu_flags(flags), parse_error, status));
    if (U_FAILURE(status) || !compiled)
        return fail(ErrorKind::Invalid, std::string("regex parse error: ") + u_errorName(status) + " at offset "
            + std::to_string(parse_error.offset));
    return Pattern(std::move(compiled));
}

// Turns a compile error into an exception, so the caller needs no check. A pattern that may be
// malformed belongs in compile().
Pattern Pattern::fixed(std::string_view pattern, unsigned flags)
{
    auto compiled = compile(pattern, flags);
    if (!compiled)
        throw std::logic_error("built-in pattern does not compile: " + compiled.error().message);
    return std::move(*compiled);
}

bool Pattern::find_in(std::string_view text) const
{
    UErrorCode status = U_ZERO_ERROR;
    // Held in a variable because the matcher refers to the string and does not copy it.
    auto subject = to_unicode(text);
    std::unique_ptr<icu::RegexMatcher> matcher(m_pattern->matcher(subject, status));
    return U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status);
}

// ICU interprets the replacement: "$1" inserts a group and a backslash escapes the next character.
// If that fails, for instance on a group that does not exist, the text comes back unchanged.
std::string Pattern::replace_all(std::string_view text, std::string_view replacement) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto subject = to_unicode(text);
    std::unique_ptr<icu::RegexMatcher> matcher(m_pattern->matcher(subject, status));
    if (U_FAILURE(status))
        return std::string(text);
    auto replaced = matcher->replaceAll(to_unicode(replacement), status);
    return U_SUCCESS(status) ? to_utf8(replaced) : std::string(text);
}

// The replacement is appended as it stands, so "$1" remains those two characters.
std::string Pattern::replace_all_literal(std::string_view text, std::string_view replacement) const
{
    auto literal = to_unicode(replacement);
    auto subject = to_unicode(text);
    // ICU's find() steps past an empty match itself, so an empty pattern ends.
    return to_utf8(rebuild(*m_pattern, subject, [&](icu::RegexMatcher&, icu::UnicodeString& out) { out.append(literal); }));
}

std::string Pattern::replace_each(std::string_view text, const std::function<std::string(const Groups&)>& replacement) const
{
    auto subject = to_unicode(text);
    return to_utf8(rebuild(*m_pattern, subject, [&](icu::RegexMatcher& matcher, icu::UnicodeString& out) {
        UErrorCode status = U_ZERO_ERROR;
        Groups groups;
        for (int32_t group = 0; group <= matcher.groupCount(); ++group) {
            // A group that took no part in the match starts at -1. It becomes an empty string to
            // keep the numbering: "(a)|(b)" on "b" gives "b", "", "b", with the whole match first.
            if (matcher.start(group, status) < 0 || U_FAILURE(status))
                groups.emplace_back();
            else
                groups.emplace_back(to_utf8(matcher.group(group, status)));
        }
        out.append(to_unicode(replacement(groups)));
    }));
}

// For "é1" a digit pattern gives the range 2 to 3, as "é" takes two bytes. An ICU error ends the
// search, and the ranges found so far are returned.
std::vector<std::pair<size_t, size_t>> Pattern::match_ranges(std::string_view text) const
{
    std::vector<std::pair<size_t, size_t>> ranges;
    UErrorCode status = U_ZERO_ERROR;
    // Matching over the UTF-8 bytes themselves makes the indices byte offsets.
    UText* utf8 = utext_openUTF8(nullptr, text.data(), int64_t(text.size()), &status);
    if (U_FAILURE(status))
        return ranges;
    std::unique_ptr<icu::RegexMatcher> matcher(m_pattern->matcher(status));
    if (U_SUCCESS(status)) {
        matcher->reset(utf8);
        while (matcher->find(status) && U_SUCCESS(status))
            ranges.emplace_back(size_t(matcher->start64(status)), size_t(matcher->end64(status)));
    }
    // Closed only after the last find(), since the matcher reads the text through it.
    utext_close(utf8);
    return ranges;
}

std::vector<std::string> Pattern::split(std::string_view text) const
{
    std::vector<std::string> pieces;
    auto subject = to_unicode(text);
    auto rest = rebuild(*m_pattern, subject, [&](icu::RegexMatcher&, icu::UnicodeString& out) {
        pieces.push_back(to_utf8(out));
        // `out` holds just the text since the previous match, so emptying it starts the next
        // piece. "a,b," split at commas gives "a", "b" and an empty last piece; without a match
        // the whole text is the only piece.
        out.remove();
    });
    pieces.push_back(to_utf8(rest));
    return pieces;
}

}
