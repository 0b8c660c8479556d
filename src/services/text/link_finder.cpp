/*
 * Looks for "://" and "@" from left to right and grows a link outwards from each: back over the
 * scheme or local part, forward over the address or domain. find_links() hands down `floor`, the
 * end of the last link, so that a new one never reaches back into it. Offsets count bytes of the
 * UTF-8 text.
 */
#include "services/text/link_finder.hpp"

#include "services/text/unicode.hpp"

#include <unicode/uchar.h>

#include <optional>

namespace corvanta::text {

namespace {

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_alnum(char c) { return is_ascii_alpha(c) || (c >= '0' && c <= '9'); }
bool is_scheme_char(char c) { return is_ascii_alnum(c) || c == '+' || c == '-' || c == '.'; }

// Characters that end a link however they are placed.
bool ends_link(char32_t c)
{
    return is_white_space(c) || u_iscntrl(static_cast<UChar32>(c)) || c == '<' || c == '>' || c == '"' || c == '`';
}

// Characters that belong to a link only when more of it follows.
bool is_trailing_punctuation(char32_t c)
{
    return c == '.' || c == ',' || c == ':' || c == ';' || c == '?' || c == '!' || c == '\'';
}

// The end of the address part that starts at `from`; brackets must balance.
std::size_t url_end(std::string_view text, std::size_t from)
{
    // `offset` runs ahead while `end` stays behind the last character that may close a link, so
    // trailing punctuation and unfilled opening brackets fall away. "x_(y)." gives "x_(y)", and
    // "x)" gives "x" because that bracket was never opened.
    int round = 0, square = 0, curly = 0;
    std::size_t end = from;
    std::size_t offset = from;
    while (offset < text.size()) {
        char32_t c = decode_utf8_at(text, offset);
        if (ends_link(c))
            break;
        int* depth = (c == '(' || c == ')') ? &round : (c == '[' || c == ']') ? &square : (c == '{' || c == '}') ? &curly : nullptr;
        if (depth && (c == ')' || c == ']' || c == '}')) {
            if (*depth == 0)
                break;
            --*depth;
        } else if (depth) {
            ++*depth;
        }
        if (!is_trailing_punctuation(c) && !(depth && (c == '(' || c == '[' || c == '{')))
            end = offset;
    }
    return end;
}

std::optional<Span> scheme_link_at(std::string_view text, std::size_t colon, std::size_t floor)
{
    std::size_t begin = colon;
    while (begin > floor && is_scheme_char(text[begin - 1]))
        --begin;
    while (begin < colon && !is_ascii_alpha(text[begin]))
        ++begin;
    if (begin == colon)
        return std::nullopt;
    std::size_t end = url_end(text, colon + 3);
    if (end == colon + 3)
        return std::nullopt;
    return Span { begin, end };
}

// Every byte of a non-ASCII character is at least 0x80, so such characters pass whole without
// being decoded.
bool is_local_char(char c)
{
    return is_ascii_alnum(c) || std::string_view("!#$%&'*+/=?^_`{|}~.-").find(c) != std::string_view::npos
        || static_cast<unsigned char>(c) >= 0x80;
}

bool is_domain_char(char c) { return is_ascii_alnum(c) || c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80; }

std::optional<Span> email_at(std::string_view text, std::size_t at, std::size_t floor)
{
    std::size_t begin = at;
    while (begin > floor && is_local_char(text[begin - 1]))
        --begin;
    while (begin < at && text[begin] == '.')
        ++begin;
    if (begin == at || text[at - 1] == '.')
        return std::nullopt;
    std::size_t end = at + 1;
    while (end < text.size() && is_domain_char(text[end]))
        ++end;
    while (end > at + 1 && (text[end - 1] == '.' || text[end - 1] == '-'))
        --end;
    auto domain = text.substr(at + 1, end - at - 1);
    if (domain.empty() || domain.front() == '-' || domain.front() == '.' || domain.find('.') == std::string_view::npos
        || domain.find("..") != std::string_view::npos)
        return std::nullopt;
    return Span { begin, end };
}

}

std::vector<std::string> find_links(std::string_view text)
{
    std::vector<std::string> links;
    std::size_t floor = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (index < floor)
            continue;
        std::optional<Span> found;
        if (text[index] == ':' && text.substr(index, 3) == "://")
            found = scheme_link_at(text, index, floor);
        else if (text[index] == '@')
            found = email_at(text, index, floor);
        if (!found)
            continue;
        links.emplace_back(text.substr(found->begin, found->end - found->begin));
        floor = found->end;
        // The loop's increment then lands on the first byte after the link. An "@" inside an
        // address with a scheme is therefore passed over and not listed again as e-mail.
        index = found->end - 1;
    }
    return links;
}

}
