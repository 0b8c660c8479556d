/*
 * Writes a JSON value as block-style YAML text. YamlWriter walks the tree once, with mapping and
 * sequence calling each other and passing the indentation width down, while the text grows in one
 * string that take hands over at the end. Keys and string values go through string_text, which
 * quotes them when yaml_needs_quotes finds that a reader could take them for something else.
 */
#include "services/convert/yaml_writer.hpp"

#include "services/convert/converter_text.hpp"
#include "support/yaml_scalars.hpp"

#include <array>

namespace corvanta::convert {

using yaml::resolve_plain_scalar;
using yaml::yaml_scalar_value;
using yaml::YamlScalarKind;

namespace {

using nlohmann::json;

// Implicit keys may be at most 1024 characters; longer ones take the "? " form.
constexpr size_t longest_implicit_key = 1000;

bool is_yaml_11_word(std::string_view text)
{
    // YAML 1.1 readers take the first twelve words as booleans and "<<" as a merge key, while
    // "---" and "..." mark document borders. The whole string has to match, so "yesterday" stays
    // plain.
    static constexpr std::array<std::string_view, 16> words{"yes", "Yes", "YES", "no", "No", "NO", "on", "On", "ON",
        "off", "Off", "OFF", "=", "<<", "---", "..."};
    for (auto word : words) {
        if (text == word)
            return true;
    }
    return false;
}

// Older readers also take "0777", "1_000" or "1:30" for numbers.
bool looks_numeric(std::string_view text)
{
    // Only a digit, a sign or a dot can begin a number, so "face" passes as text although all its
    // letters are hex digits. A date such as "2024-01-05" counts as numeric and gets quotes.
    if (text.empty() || std::string_view("0123456789+-.").find(text[0]) == std::string_view::npos)
        return false;
    return text.find_first_not_of("0123456789abcdefABCDEFxXoO_.:+-") == std::string_view::npos;
}

// Characters some readers take for line breaks or a byte-order mark.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> unicode_escapes{{
    {"\xC2\x85", "\\N"}, {"\xE2\x80\xA8", "\\L"}, {"\xE2\x80\xA9", "\\P"}, {"\xEF\xBB\xBF", "\\uFEFF"}}};

std::string quoted(std::string_view text)
{
    std::string out = double_quoted(text, "\\x%02X");
    for (auto [sequence, escape] : unicode_escapes)
        out = replace_all(out, sequence, escape);
    return out;
}

std::string string_text(std::string_view text) { return yaml_needs_quotes(text) ? quoted(text) : std::string(text); }

std::string scalar_text(const json& value)
{
    if (value.is_null())
        return "null";
    if (value.is_string())
        return string_text(value.get_ref<const std::string&>());
    // Only empty arrays and objects get here; block style has no form for them, so they take the
    // flow form.
    if (value.is_array())
        return "[]";
    if (value.is_object())
        return "{}";
    return tidy_exponents(value.dump());
}

bool is_block(const json& value) { return value.is_structured() && !value.empty(); }

class YamlWriter {
public:
    std::string take() { return std::move(m_out); }

    void document(const json& value)
    {
        if (value.is_object() && !value.empty())
            mapping(value, 0, false);
        else if (value.is_array() && !value.empty())
            sequence(value, 0, false);
        else
            m_out += scalar_text(value) + "\n";
    }

private:
    void indent(int width) { m_out.append(size_t(width), ' '); }

    // `on_open_line`: the first entry continues a line that "- " began.
    void mapping(const json& object, int width, bool on_open_line)
    {
        bool first = true;
        for (const auto& [key, member] : object.items()) {
            if (!first || !on_open_line)
                indent(width);
            first = false;
            if (key.size() > longest_implicit_key) {
                m_out += "? " + string_text(key) + "\n";
                indent(width);
            } else {
                m_out += string_text(key);
            }
            m_out += ":";
            value_after_key(member, width);
        }
    }

    void value_after_key(const json& member, int width)
    {
        if (member.is_object() && !member.empty()) {
            m_out += "\n";
            mapping(member, width + 2, false);
        } else if (member.is_array() && !member.empty()) {
            // A list may sit at its key's own indentation, as the "- " already sets it apart:
            // {"a": [1]} gives "a:" and then "- 1" with no indent.
            m_out += "\n";
            sequence(member, width, false);
        } else {
            m_out += " " + scalar_text(member) + "\n";
        }
    }

    void sequence(const json& array, int width, bool on_open_line)
    {
        bool first = true;
        for (const auto& element : array) {
            if (!first || !on_open_line)
                indent(width);
            first = false;
            // A nested entry is indented by the two columns that "- " takes up: [[1,2],[3]] gives
            // "- - 1", then "  - 2", then "- - 3".
            m_out += "- ";
            if (!is_block(element))
                m_out += scalar_text(element) + "\n";
            else if (element.is_object())
                mapping(element, width + 2, true);
            else
                sequence(element, width + 2, true);
        }
    }

    std::string m_out;
};

}

bool yaml_needs_quotes(std::string_view text)
{
    // The empty test has to come first, because front and back below need at least one character.
    if (text.empty() || resolve_plain_scalar(text) != YamlScalarKind::Text || is_yaml_11_word(text) || looks_numeric(text))
        return true;
    if (std::string_view("-?:,[]{}#&*!|>'\"%@` \t").find(text.front()) != std::string_view::npos)
        return true;
    // Trailing white space would be dropped from a plain scalar. A colon at the end or before a
    // space would make the text a key, and " #" would start a comment, while "a:b" and "a#b" stay
    // plain.
    if (text.back() == ' ' || text.back() == ':' || text.back() == '\t')
        return true;
    if (text.find(": ") != std::string_view::npos || text.find(" #") != std::string_view::npos)
        return true;
    for (char c : text) {
        // Without the cast, bytes above 0x7F are negative where char is signed, and all non-ASCII
        // text would be quoted.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    }
    for (auto [sequence, escape] : unicode_escapes) {
        if (text.find(sequence) != std::string_view::npos)
            return true;
    }
    return false;
}

std::string write_yaml(const json& value)
{
    YamlWriter writer;
    writer.document(value);
    return writer.take();
}

}
