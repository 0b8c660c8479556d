/*
 * Cuts a text into lines and tokens. split_lines breaks at '\n' alone, so text with "\r\n" ends
 * needs normalise_line_ends first or its lines keep a trailing "\r". Lines and tokens are views
 * into the argument, so the text must outlive them. The blank test and the tokeniser both rest on
 * space_length, which judges whole code points and not bytes.
 */
#include "lang_detect/src/lines.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace corvanta::lang_detect {

namespace {

// Length of the White_Space character at `at`, or 0 when there is none
// (invalid UTF-8 counts as a non-space character).
std::size_t space_length(std::string_view text, std::size_t at)
{
    int32_t offset = static_cast<int32_t>(at);
    int32_t length = static_cast<int32_t>(text.size());
    UChar32 code_point = 0;
    U8_NEXT(text.data(), offset, length, code_point);
    if (code_point < 0 || !u_isUWhiteSpace(code_point))
        return 0;
    return static_cast<std::size_t>(offset) - at;
}

// `from` must not be empty, or `at` would never advance. The search runs over the old text, so
// inserted text is not looked at again: with "\n\n" to "\n", three line feeds give two.
void replace_all(std::string& text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t found = text.find(from); found != std::string::npos; found = text.find(from, at)) {
        out.append(text, at, found - at);
        out += to;
        at = found + from.size();
    }
    out.append(text, at, std::string::npos);
    text = std::move(out);
}

}

std::string normalise_line_ends(std::string_view text)
{
    std::string normalised(text);
    // This has to come first: "\r\n\r\n" holds no adjacent line feeds until the carriage returns
    // are gone.
    replace_all(normalised, "\r\n", "\n");
    replace_all(normalised, "\n\n", "\n");
    return normalised;
}

std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

bool is_blank(std::string_view line)
{
    for (std::size_t at = 0; at < line.size();) {
        std::size_t length = space_length(line, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::vector<std::string_view> split_at_white_space(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t token_start = std::string_view::npos;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t length = space_length(line, at);
        if (length > 0 && token_start != std::string_view::npos) {
            tokens.push_back(line.substr(token_start, at - token_start));
            token_start = std::string_view::npos;
        } else if (length == 0 && token_start == std::string_view::npos) {
            token_start = at;
        }
        // A non-space character is stepped over byte by byte. Its continuation bytes decode as
        // invalid, which space_length reports as 0, so they stay inside the token.
        at += length > 0 ? length : 1;
    }
    if (token_start != std::string_view::npos)
        tokens.push_back(line.substr(token_start));
    return tokens;
}

}
