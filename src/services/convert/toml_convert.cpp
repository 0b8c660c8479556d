// TOML to JSON and JSON to TOML.
#include "services/convert/converters.hpp"
#include "services/convert/json_text.hpp"
#include "services/convert/converter_text.hpp"
#include "services/convert/toml_depth.hpp"
#include "services/convert/toml_writer.hpp"

#include <sstream>
#include <toml++/toml.h>

namespace corvanta::convert {

namespace {

using nlohmann::json;

// Limits both the quoted part of the line and the spaces before the caret, in bytes.
constexpr size_t excerpt_width = 160;

// Far below where the reader's recursion could run out of stack.
constexpr size_t max_toml_depth = 256;

// The reader's description with the offending line and a caret under the column.
std::string parse_error_text(std::string_view text, const toml::parse_error& error)
{
    auto line = static_cast<size_t>(error.source().begin.line);
    auto column = static_cast<size_t>(error.source().begin.column);
    // Steps over line - 1 line breaks, as the reader counts lines from 1. If the text has fewer
    // lines, start becomes npos and the excerpt stays empty.
    size_t start = 0;
    for (size_t i = 1; i < line && start != std::string_view::npos; ++i) {
        start = text.find('\n', start);
        start = start == std::string_view::npos ? start : start + 1;
    }
    std::string_view line_text = start == std::string_view::npos ? "" : text.substr(start);
    line_text = line_text.substr(0, line_text.find_first_of("\r\n"));
    // Columns count from 1 too: column 5 puts the caret after 4 spaces. Column 0 is kept from
    // wrapping around.
    size_t caret = column > 0 ? column - 1 : 0;
    if (line_text.size() > excerpt_width) // keep a huge line from swelling the message
        line_text = line_text.substr(0, excerpt_width);
    std::string number = std::to_string(line);
    std::string gutter(number.size(), ' ');
    std::ostringstream out;
    out << "TOML parse error at line " << line << ", column " << column << "\n"
        << gutter << " |\n"
        << number << " | " << line_text << "\n"
        << gutter << " | " << std::string(std::min(caret, excerpt_width), ' ') << "^\n"
        << error.description();
    return out.str();
}

// JSON has no date or time type, so the value becomes an object whose only member holds its text,
// for example {"$__toml_private_datetime": "1979-05-27"}. The inner braces form a pair that starts
// with a string, which nlohmann::json reads as an object member rather than an array.
template<typename Value>
json private_datetime(const Value& value)
{
    std::ostringstream text;
    text << value;
    return json{{"$__toml_private_datetime", text.str()}};
}

// Copies the tree node by node. The document is depth 0 and each member or element lies one
// deeper, so in "a = 1" the number is at depth 1. TRY passes a failure from any level straight up,
// and the partly built value is dropped.
Result<json> to_json(const toml::node& node, int depth)
{
    if (depth > max_nesting_depth)
        return fail("nesting deeper than " + std::to_string(max_nesting_depth) + " levels");
    if (const auto* table = node.as_table()) {
        json object = json::object();
        for (const auto& [key, member] : *table)
            object[std::string(key.str())] = TRY(to_json(member, depth + 1));
        return object;
    }
    if (const auto* array = node.as_array()) {
        json list = json::array();
        for (const auto& element : *array)
            list.push_back(TRY(to_json(element, depth + 1)));
        return list;
    }
    // The as_...() calls return null when the node is of another type, so at most one of these
    // branches is taken.
    if (const auto* text = node.as_string())
        return json(text->get());
    if (const auto* integer = node.as_integer())
        return json(integer->get());
    if (const auto* number = node.as_floating_point())
        return json(number->get());
    if (const auto* boolean = node.as_boolean())
        return json(boolean->get());
    if (const auto* date = node.as_date())
        return private_datetime(date->get());
    if (const auto* time = node.as_time())
        return private_datetime(time->get());
    if (const auto* date_time = node.as_date_time())
        return private_datetime(date_time->get());
    return json(nullptr);
}

}

Result<std::string> convert_toml_to_json(std::string_view text)
{
    // This must come before toml::parse, because the recursion it guards against happens inside
    // the parser. The limit in to_json acts only on a tree that has already been built.
    if (toml_nesting_depth(text) > max_toml_depth)
        return fail("Invalid TOML: nesting deeper than " + std::to_string(max_toml_depth) + " levels");
    toml::table document;
    try {
        // toml::parse reports bad input by throwing; catching it here turns it into a failed
        // Result like the other errors.
        document = toml::parse(text);
    } catch (const toml::parse_error& error) {
        return fail("Invalid TOML: " + parse_error_text(text, error));
    }
    auto value = to_json(document, 0);
    if (!value)
        return fail("Failed to serialize to JSON: " + value.error().message);
    return write_json_output(*value);
}

Result<std::string> convert_json_to_toml(std::string_view text)
{
    // A failure of read_json_input leaves through TRY with its own message; only errors from
    // write_toml get the prefix. The input [1] gives "Failed to serialize to TOML: the top-level
    // value must be a table, not array".
    auto written = write_toml(TRY(read_json_input(text)));
    if (!written)
        return fail("Failed to serialize to TOML: " + written.error().message);
    return written;
}

}
