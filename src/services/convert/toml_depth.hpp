#pragma once
// The TOML reader recurses once per key part and nesting level, so a text
// with thousands of dotted parts would exhaust the stack inside it. This scan
// measures that depth beforehand.
#include <cstddef>
#include <string_view>

namespace corvanta::convert {

// The deepest nesting the document can build: dotted key parts plus inline
// arrays and tables, counted outside strings and comments.
size_t toml_nesting_depth(std::string_view text);

}
