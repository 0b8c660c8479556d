/*
 * Measures nesting in one pass over the characters, with an explicit stack instead of recursion,
 * so the input's depth cannot exhaust the call stack. Key parts are counted until "=", which turns
 * them into the depth of the value that follows; an opening bracket adds that depth to a running
 * total and the closing one takes it off again. The result is the highest sum of total and key
 * parts seen. It does not check the syntax: stray closing brackets are ignored.
 */
#include "services/convert/toml_depth.hpp"

#include <algorithm>
#include <vector>

namespace corvanta::convert {

namespace {

// For a.b = [{c.d = [1]}] the first bracket adds 2 for a.b, the brace adds 1 and the inner bracket
// adds 2 for c.d, so the result is 5.
class TomlDepthScan {
public:
    explicit TomlDepthScan(std::string_view text) : m_text(text) {}

    size_t run()
    {
        while (m_position < m_text.size())
            step(m_text[m_position]);
        return m_deepest;
    }

private:
    enum class Open { Array, Table };

    void step(char c)
    {
        if (c == '"' || c == '\'') {
            skip_string(c);
            return;
        }
        ++m_position;
        switch (c) {
        // Stops on the line break rather than after it, so the next step still sees it and starts
        // a new key. With no line break left, min() turns npos into the end of the text.
        case '#': m_position = std::min(m_text.find('\n', m_position), m_text.size()); break;
        // Inside an open array a line break only separates elements, so no key starts there.
        case '\n': if (m_open.empty()) start_key(); break;
        // Dots outside a key, as in 1.5, add nothing.
        case '.': if (m_in_key) ++m_key_parts; note_depth(); break;
        case '=': m_value_depth = m_key_parts + 1; m_in_key = false; m_key_parts = 0; break;
        case '[': open(Open::Array); break;
        case '{': open(Open::Table); break;
        case ']': case '}': close(); break;
        // A comma leads to another key only in an inline table; in an array the next thing is a
        // value.
        case ',': if (!m_open.empty() && m_open.back().first == Open::Table) start_key(); break;
        default: break;
        }
    }

    void start_key()
    {
        m_in_key = true;
        m_key_parts = 0;
        m_value_depth = 1;
    }

    void open(Open kind)
    {
        if (m_in_key && m_open.empty()) { // a table header: its parts count like a key's
            ++m_key_parts;
            return;
        }
        m_open.emplace_back(kind, m_value_depth);
        m_total += m_value_depth;
        m_value_depth = 1;
        if (kind == Open::Table)
            start_key();
        note_depth();
    }

    void close()
    {
        if (m_open.empty())
            return;
        // Takes off exactly what open() added for this bracket, which is why the stack stores the
        // amount.
        m_total -= m_open.back().second;
        m_open.pop_back();
        m_in_key = false;
        m_key_parts = 0;
    }

    void note_depth() { m_deepest = std::max(m_deepest, m_total + m_key_parts); }

    void skip_string(char quote)
    {
        std::string_view triple = quote == '"' ? "\"\"\"" : "'''";
        bool multi_line = m_text.substr(m_position).starts_with(triple);
        m_position += multi_line ? 3 : 1;
        while (m_position < m_text.size()) {
            char c = m_text[m_position];
            // Only double-quoted strings have escapes; in single quotes a backslash is plain text.
            // Skipping two characters keeps \" from ending the string and may step past the end,
            // which the loop conditions allow for.
            if (c == '\\' && quote == '"') {
                m_position += 2;
            } else if (!multi_line && (c == quote || c == '\n')) {
                ++m_position;
                return;
            } else if (multi_line && m_text.substr(m_position).starts_with(triple)) {
                m_position += 3;
                return;
            } else {
                ++m_position;
            }
        }
    }

    std::string_view m_text;
    size_t m_position = 0;
    bool m_in_key = true;
    size_t m_key_parts = 0;
    size_t m_value_depth = 1;
    // Sum of the depths stored in m_open; open() and close() must change the two together.
    size_t m_total = 0;
    size_t m_deepest = 0;
    std::vector<std::pair<Open, size_t>> m_open;
};

}

size_t toml_nesting_depth(std::string_view text) { return TomlDepthScan(text).run(); }

}
