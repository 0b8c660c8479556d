#pragma once
// Copying, comparing and writing a parsed JSON value recurse once per nesting
// level, so JSON from outside is checked for depth before it is parsed.
#include <cstddef>
#include <optional>
#include <string_view>

namespace corvanta {

// The records' limit, also applied to whole requests from outside.
inline constexpr std::size_t max_record_nesting = 127;

// Calls visit(offset, character) for each bracket, brace, comma and colon
// before end that is not inside a string; stops early when visit returns false.
template<typename Visit>
void for_each_structural(std::string_view text, std::size_t end, Visit visit)
{
    bool quoted = false;
    for (std::size_t i = 0; i < end && i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{' || c == ']' || c == '}' || c == ',' || c == ':') {
            if (!visit(i, c))
                return;
        }
    }
}

// Byte offset of the bracket or brace that first goes deeper than `limit`
// (strings skipped); nullopt when the text stays within it. Whether the text
// is valid JSON is left to the reader.
std::optional<std::size_t> json_too_deep_at(std::string_view text, std::size_t limit);

}
