#pragma once
// HTML rendered as plain text or as Markdown, walking the parsed tree.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace corvanta::convert {

enum class HtmlStyle { Text, Markdown };

// Never fails: any text is read as an HTML document. Lines longer than
// `width` are wrapped at spaces.
std::string render_html(std::string_view html, HtmlStyle style, size_t width = std::numeric_limits<size_t>::max());

}
