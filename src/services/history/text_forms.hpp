#pragma once
// The comparison forms of a captured text used by the same-text rule: white
// space collapsed, and Markdown markup stripped outside fenced code blocks.
#include <string>
#include <string_view>

namespace corvanta::history_service {

// Runs of white space become one space; none at either end.
std::string collapse_whitespace(std::string_view text);
// Rules, quotes, headings, list markers, links, emphasis, strike-through,
// code spans and escapes removed; lines trimmed; table pipes blanked.
std::string strip_markdown_syntax(std::string_view text);
// Markdown stripped outside fenced code blocks, then white space collapsed.
std::string normalize_for_same_copy_check(std::string_view text);

}
