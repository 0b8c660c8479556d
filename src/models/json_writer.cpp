/*
 * Appends JSON tokens directly to the caller's string, with no tree in between. Values, keys and
 * opening brackets first pass through before_value, which alone decides on commas, using one flag
 * per open container and a mark that a key was just written. The caller must call key before each
 * value in an object and close what it opens, because the nesting is not checked.
 */
#include "models/json_writer.hpp"

#include "models/utf8.hpp"
#include "support/utf8.hpp"

namespace corvanta::models {

void append_json_string(std::string& out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        // Plain printable ASCII goes out in runs.
        std::size_t run = i;
        while (run < text.size() && static_cast<unsigned char>(text[run]) >= 0x20
            && static_cast<unsigned char>(text[run]) < 0x80 && text[run] != '"' && text[run] != '\\')
            ++run;
        out.append(text.substr(i, run - i));
        // Moves i to the byte that ended the run; at the end of the text nothing is left to
        // escape.
        if ((i = run) == text.size())
            break;
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // A length of 0 marks a broken sequence. Only one byte is replaced before trying
            // again, so a valid character right after it survives.
            std::size_t length = utf8::sequence_length(text.substr(i));
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        ++i;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 0xF]);
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    out.push_back('"');
}

void JsonWriter::before_value()
{
    // The comma was already settled when the key was written, so its value adds none.
    if (m_after_key) {
        m_after_key = false;
        return;
    }
    // Outside any container nothing is separated.
    if (m_first.empty())
        return;
    if (!m_first.back())
        m_out.push_back(',');
    m_first.back() = false;
}

void JsonWriter::null()
{
    before_value();
    m_out += "null";
}

void JsonWriter::boolean(bool value)
{
    before_value();
    m_out += value ? "true" : "false";
}

void JsonWriter::integer(std::int64_t value)
{
    before_value();
    m_out += std::to_string(value);
}

void JsonWriter::unsigned_integer(std::uint64_t value)
{
    before_value();
    m_out += std::to_string(value);
}

void JsonWriter::string(std::string_view text)
{
    before_value();
    append_json_string(m_out, text);
}

void JsonWriter::raw(std::string_view json)
{
    before_value();
    m_out += json;
}

void JsonWriter::begin_object()
{
    before_value();
    m_out.push_back('{');
    // Pushed only after before_value, which must see the flag of the surrounding container.
    m_first.push_back(true);
}

void JsonWriter::key(std::string_view name)
{
    before_value();
    append_json_string(m_out, name);
    m_out.push_back(':');
    m_after_key = true;
}

void JsonWriter::end_object()
{
    // The surrounding container needs no update, since begin_object already counted this one as
    // its element.
    m_first.pop_back();
    m_out.push_back('}');
}

void JsonWriter::begin_array()
{
    before_value();
    m_out.push_back('[');
    m_first.push_back(true);
}

void JsonWriter::end_array()
{
    m_first.pop_back();
    m_out.push_back(']');
}

}
