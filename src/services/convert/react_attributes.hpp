#pragma once
// HTML and SVG attribute names, in lower case without hyphens, and their
// React spellings ("tabindex" -> "tabIndex", "class" -> "className").
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvanta::convert {

// All 260 entries.
const std::unordered_map<std::string, std::string_view>& react_attribute_table();

// The React spelling of an attribute name; nullopt for names not in the table
// (names with hyphens or capitals included).
std::optional<std::string_view> react_attribute_name(std::string_view name);

}
