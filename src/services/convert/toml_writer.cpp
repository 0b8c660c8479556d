/*
 * Writes a JSON object as TOML text by walking it recursively. For each table, TomlWriter first
 * writes the members that fit on one line through inline_value(), then descends into sub-tables
 * and arrays of tables under headers that carry the full path from the root. is_inline() makes
 * that split, and both passes as well as needs_header() rely on it, so that each member is written
 * exactly once.
 */
#include "services/convert/toml_writer.hpp"

#include "services/convert/converter_text.hpp"

#include <vector>

namespace corvanta::convert {

namespace {

using nlohmann::json;

// An empty key has to be quoted, and so does one with a dot: a bare a.b would be read as b inside
// a.
bool is_bare_key(std::string_view key)
{
    if (key.empty())
        return false;
    for (char c : key) {
        bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

std::string basic_string(std::string_view text) { return double_quoted(text, "\\u%04X"); }

std::string key_text(std::string_view key) { return is_bare_key(key) ? std::string(key) : basic_string(key); }

std::string float_text(double value)
{
    std::string text = tidy_exponents(json(value).dump());
    return text == "null" ? "nan" : text; // only non-finite values dump as null
}

// An empty array does not count: it would produce no [[...]] header and vanish, whereas inline it
// is kept as "key = []". One element that is not an object makes the whole array inline.
bool is_table_array(const json& value)
{
    if (!value.is_array() || value.empty())
        return false;
    for (const auto& element : value) {
        if (!element.is_object())
            return false;
    }
    return true;
}

// Values written on the key's own line: everything but tables and arrays of tables.
bool is_inline(const json& value) { return !value.is_object() && !is_table_array(value); }

std::string inline_value(const json& value)
{
    switch (value.type()) {
    case json::value_t::null:
        // TOML has no null, so an empty string stands in for it.
        return "\"\"";
    case json::value_t::string:
        return basic_string(value.get_ref<const std::string&>());
    case json::value_t::number_unsigned:
        // TOML integers are signed 64-bit values, so anything above INT64_MAX is written as a
        // float, at the cost of its last digits.
        if (value.get<uint64_t>() > uint64_t(INT64_MAX))
            return float_text(value.get<double>());
        return value.dump();
    case json::value_t::number_float:
        return float_text(value.get<double>());
    case json::value_t::array: {
        std::string out = "[";
        for (size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + inline_value(value[i]);
        return out + "]";
    }
    // table() handles object members itself, so objects get here only from inside an array, such
    // as the first element of [{"a":1}, 2], which becomes { a = 1 }.
    case json::value_t::object: {
        if (value.empty())
            return "{}";
        std::string out = "{ ";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            out += (first ? "" : ", ") + key_text(key) + " = " + inline_value(member);
            first = false;
        }
        return out + " }";
    }
    default:
        return value.dump();
    }
}

class TomlWriter {
public:
    std::string take() { return std::move(m_out); }

    void table(const json& object, const std::string& path)
    {
        // Inline members have to come first, because every key after a header belongs to that
        // header's table. {"a":{"x":1},"b":2} gives "b = 2", a blank line, "[a]" and "x = 1"; in
        // member order b would end up inside a.
        for (const auto& [key, member] : object.items()) {
            if (is_inline(member))
                m_out += key_text(key) + " = " + inline_value(member) + "\n";
        }
        for (const auto& [key, member] : object.items()) {
            // Each part is quoted on its own before joining, so the dots between parts remain
            // separators.
            std::string name = path.empty() ? key_text(key) : path + "." + key_text(key);
            if (member.is_object()) {
                if (needs_header(member))
                    header("[" + name + "]");
                table(member, name);
            } else if (is_table_array(member)) {
                // Each element repeats the header, even an empty one, since the header is what
                // creates the element. Sub-tables written under the same path then belong to the
                // latest element.
                for (const auto& element : member) {
                    header("[[" + name + "]]");
                    table(element, name);
                }
            }
        }
    }

private:
    // A table that holds only sub-tables is declared by their headers.
    static bool needs_header(const json& object)
    {
        // Nothing else would mention an empty table, so without a header it would be lost. By
        // contrast, {"a":{"b":{"c":1}}} needs only "[a.b]", which creates a as well.
        if (object.empty())
            return true;
        for (const auto& member : object) {
            if (is_inline(member))
                return true;
        }
        return false;
    }

    void header(const std::string& text)
    {
        // A blank line sets off each header, except at the very start of the output.
        if (!m_out.empty())
            m_out += "\n";
        m_out += text + "\n";
    }

    std::string m_out;
};

}

Result<std::string> write_toml(const json& value)
{
    // A TOML document is itself a table, so an array or a single value at the top has no TOML
    // form.
    if (!value.is_object())
        return fail("the top-level value must be a table, not " + std::string(value.type_name()));
    TomlWriter writer;
    writer.table(value, "");
    return writer.take();
}

}
