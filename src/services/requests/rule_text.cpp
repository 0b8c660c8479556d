/*
 * Small text checks and UTF-8 stepping for the rules and filters.
 */
#include "services/requests/rule_text.hpp"

namespace corvanta::requests {

bool is_blank(std::string_view text)
{
    return trim_white_space(text).empty();
}

bool contains_ignoring_case(std::string_view haystack, std::string_view needle)
{
    if (needle.empty())
        return true;
    return text::to_lower(haystack).find(text::to_lower(needle)) != std::string::npos;
}

std::size_t next_code_point(std::string_view text, std::size_t offset)
{
    std::size_t next = offset + 1;
    // Skips continuation bytes: from offset 0 of C3 A9 the result is 2. At the end of the text it
    // is offset + 1.
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
        ++next;
    return next;
}

}
