/*
 * Builds the output line by line: text(), mark() and verbatim() add to the current line, and
 * line_break() hands it to write_line(), which wraps it, adds the prefixes and appends it to the
 * output. White space and blank lines are held as pending flags and written only once something
 * follows them, so none pile up at the start or end. Prefixes form a stack, each remembering
 * whether its first form has been used. finish() writes out the last line and hands over the text,
 * so it comes last.
 */
#include "services/convert/text_builder.hpp"

namespace corvanta::convert {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Longest head of `line` (at a space) that fits `width`; the whole line when no space allows a break.
size_t break_position(std::string_view line, size_t width)
{
    if (line.size() <= width)
        return line.size();
    // The search includes index `width` itself, as a space there leaves a head of exactly `width`
    // characters: "hello big world" at width 9 breaks after "hello big". A space at index 0 would
    // give an empty head, so then, or with none in range, the first later space is taken and a
    // long word sticks out whole.
    size_t space = line.rfind(' ', width);
    if (space == std::string_view::npos || space == 0)
        space = line.find(' ', width);
    return space == std::string_view::npos ? line.size() : space;
}

}

void TextBuilder::text(std::string_view text)
{
    for (char c : text) {
        if (is_space(c)) {
            // The flag outlives the call, so text("a ") followed by text("b") gives "a b". At the
            // start of a line it is dropped.
            m_space_pending = true;
            continue;
        }
        if (m_space_pending && !m_line.empty())
            m_line += ' ';
        m_space_pending = false;
        m_line += c;
    }
}

void TextBuilder::mark(std::string_view text)
{
    if (m_space_pending && !m_line.empty())
        m_line += ' ';
    m_space_pending = false;
    m_line += text;
}

void TextBuilder::verbatim(std::string_view text)
{
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        m_line += text.substr(start, end - start);
        line_break();
        start = end + 1;
    }
    // The piece after the last line break stays in the current line, so later content continues
    // it: "a\nb" writes "a" and leaves "b" open.
    m_line += text.substr(start);
}

void TextBuilder::line_break()
{
    write_line(m_line);
    m_line.clear();
    m_space_pending = false;
}

void TextBuilder::block_break()
{
    if (!m_line.empty())
        line_break();
    m_space_pending = false;
    // Before the first line there is nothing to separate. As this is a flag, several block breaks
    // in a row still give one blank line.
    if (m_has_lines)
        m_blank_pending = true;
}

void TextBuilder::push_prefix(std::string first, std::string rest)
{
    m_prefixes.push_back({std::move(first), std::move(rest)});
}

void TextBuilder::pop_prefix()
{
    if (!m_prefixes.empty())
        m_prefixes.pop_back();
}

std::string TextBuilder::blank_line_prefix() const
{
    // A blank line inside a quote keeps the quote going.
    std::string text;
    // A prefix not yet used belongs to a block that starts after the blank line, so it is left
    // out.
    for (const auto& prefix : m_prefixes) {
        if (prefix.used)
            text += prefix.rest;
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string TextBuilder::prefix_text()
{
    std::string text;
    // Calling this changes state: each prefix gives its first form once and its rest form from
    // then on, as in "* " before an item's first line and "  " before the next. It must run
    // exactly once per line written.
    for (auto& prefix : m_prefixes) {
        text += prefix.used ? prefix.rest : prefix.first;
        prefix.used = true;
    }
    return text;
}

void TextBuilder::write_line(std::string_view content)
{
    while (!content.empty() && content.back() == ' ')
        content.remove_suffix(1);
    // The body runs at least once, so an empty line is still written. The line break goes before
    // each line but the first, and blank_line_prefix() has to run before prefix_text() marks new
    // prefixes as used.
    do {
        if (m_has_lines)
            m_out += m_blank_pending ? "\n" + blank_line_prefix() + "\n" : "\n";
        m_blank_pending = false;
        m_has_lines = true;
        std::string prefix = prefix_text();
        // Prefixes count towards the width: 20 with "> " leaves 18 for content. The minimum of 1
        // keeps the subtraction from wrapping around when the prefixes are wider than the line.
        size_t width = m_width > prefix.size() ? m_width - prefix.size() : 1;
        size_t cut = break_position(content, width);
        m_out += prefix;
        m_out.append(content.substr(0, cut));
        content.remove_prefix(cut);
        while (!content.empty() && content.front() == ' ')
            content.remove_prefix(1);
    } while (!content.empty());
}

std::string TextBuilder::finish()
{
    if (!m_line.empty())
        line_break();
    if (m_has_lines)
        m_out += "\n";
    return std::move(m_out);
}

}
