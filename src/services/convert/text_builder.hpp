#pragma once
// Lays out rendered markup as lines: collapses white space in running text,
// separates blocks by blank lines, puts prefixes ("> ", "* ", indentation)
// before lines and wraps lines longer than the width at spaces.
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::convert {

class TextBuilder {
public:
    explicit TextBuilder(size_t width) : m_width(width == 0 ? 1 : width) {}

    // Running text: white space runs become one space.
    void text(std::string_view text);
    // Text kept exactly, line breaks included (preformatted blocks).
    void verbatim(std::string_view text);
    // Markup that must not be collapsed or escaped, such as "**".
    void mark(std::string_view text);

    // Ends the current line, even an empty one.
    void line_break();
    // Ends the current line and asks for a blank line before the next one.
    void block_break();

    // `first` goes before the next line written, `rest` before the lines after it.
    void push_prefix(std::string first, std::string rest);
    void pop_prefix();

    // Whether the current line has no content yet.
    bool line_empty() const { return m_line.empty(); }

    std::string finish();

private:
    struct Prefix {
        std::string first;
        std::string rest;
        bool used = false;
    };

    void write_line(std::string_view content);
    std::string prefix_text();
    std::string blank_line_prefix() const;

    size_t m_width;
    std::string m_out;
    std::string m_line;
    bool m_space_pending = false;
    bool m_blank_pending = false;
    bool m_has_lines = false;
    std::vector<Prefix> m_prefixes;
};

}
