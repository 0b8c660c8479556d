/*
 * Reduces a text to a plain form, so that copies differing only in markup or spacing compare
 * equal. The full form drops the carriage returns of line ends, splits the text at code fence
 * lines, strips Markdown from the pieces outside fences and collapses white space over the whole.
 * The patterns are compiled on first use and then shared.
 */
#include "services/history/text_forms.hpp"

#include "services/text/pattern.hpp"
#include "services/text/unicode.hpp"

#include <utility>
#include <vector>

namespace corvanta::history_service {

namespace {

using text::Pattern;

struct StripRule {
    Pattern pattern;
    std::string replacement;
};

std::vector<StripRule> compile_markdown_strip_rules()
{
    // The rules run in this order, each on the result of the one before. Longer star runs come
    // first: with the single-star rule ahead, "**a**" would end as "*a*". Escapes come last, so
    // "\# a" keeps its sign and ends as "# a".
    const std::pair<const char*, const char*> rules[] = {
        { R"(^[ \t]*(?:[-*_=]{3,}|\|[-: |\t]+\|)[ \t]*$)", "" },
        { R"(^[ \t]*(?:(?:>|#{1,6}|[-*+]|\d+[.)]|\[[ xX]\])[ \t]+)+)", "" },
        { R"(!?\[([^\]\n]*)\]\([^)\n]*\))", "$1" },
        { R"(\*\*\*([^*\n]+)\*\*\*)", "$1" },
        { R"(\*\*([^\n]+?)\*\*)", "$1" },
        { R"(\*([^*\s](?:[^*\n]*[^*\s])?)\*)", "$1" },
        { R"(\b_{1,3}([^\s_](?:[^\n]*?[^\s_])?)_{1,3}\b)", "$1" },
        { R"(~~([^\n]+?)~~)", "$1" },
        { R"(`([^`\n]+)`)", "$1" },
        { R"(\\([!-/:-@\[-`\{-~]))", "$1" },
    };
    std::vector<StripRule> compiled;
    for (auto [pattern, replacement] : rules)
        compiled.push_back({ Pattern::fixed(pattern, text::Multiline), replacement });
    return compiled;
}

const std::vector<StripRule>& markdown_strip_rules()
{
    static const auto rules = compile_markdown_strip_rules();
    return rules;
}

// No backtick may follow the opening three, so a line like "```x```" is not taken for a fence.
const Pattern& code_fence_line_re()
{
    static const Pattern pattern = Pattern::fixed(R"(^[ \t]*```[^`\n]*$)", text::Multiline);
    return pattern;
}

bool is_table_row(std::string_view line) { return line.size() >= 1 && line.front() == '|' && line.back() == '|'; }

}

std::string collapse_whitespace(std::string_view input)
{
    std::string out;
    for (auto word : text::split_white_space(input)) {
        if (!out.empty())
            out.push_back(' ');
        out.append(word);
    }
    return out;
}

std::string strip_markdown_syntax(std::string_view input)
{
    std::string current(input);
    for (const auto& rule : markdown_strip_rules())
        current = rule.pattern.replace_all(current, rule.replacement);
    std::string out;
    bool first = true;
    for (auto line : text::split_lines(current)) {
        std::string trimmed(text::trim_white_space(line));
        // Pipes become spaces rather than vanish, so the cells of "|a|b|" stay separate words.
        if (is_table_row(trimmed))
            for (auto& character : trimmed)
                if (character == '|')
                    character = ' ';
        // Tests a flag and not out.empty(), which would lose the line breaks after leading empty
        // lines.
        if (!first)
            out.push_back('\n');
        out += trimmed;
        first = false;
    }
    return out;
}

std::string normalize_for_same_copy_check(std::string_view input)
{
    std::string unified;
    unified.reserve(input.size());
    for (std::size_t index = 0; index < input.size(); ++index) {
        if (input[index] == '\r' && index + 1 < input.size() && input[index + 1] == '\n')
            continue;
        unified.push_back(input[index]);
    }
    // The fence lines themselves are dropped. Pieces with an even index lie outside fences and odd
    // ones inside, so after an unclosed fence the rest counts as code and keeps its markup.
    auto pieces = code_fence_line_re().split(unified);
    std::string joined;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (index > 0)
            joined.push_back('\n');
        joined += index % 2 == 0 ? strip_markdown_syntax(pieces[index]) : pieces[index];
    }
    return collapse_whitespace(joined);
}

}
