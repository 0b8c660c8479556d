/*
 * Reads and writes JSON text for the converters and turns the JSON library's exceptions into
 * failed Results. Reading checks the nesting depth before it parses, and writing goes through one
 * template for sorted and ordered objects alike. read_json_input and write_json_output add their
 * own prefix to the bare message that the inner functions give.
 */
#include "services/convert/json_text.hpp"

#include "services/convert/converter_text.hpp"
#include "support/json_depth.hpp"

namespace corvanta::convert {

namespace {

// A template because json and ordered_json are separate types. dump throws on strings that are not
// valid UTF-8.
template<typename Json>
Result<std::string> write_indented(const Json& value)
{
    try {
        return tidy_exponents(value.dump(2));
    } catch (const nlohmann::json::exception& error) {
        return fail(json_error_text(error));
    }
}

template<typename Json>
Result<std::string> write_output(const Json& value)
{
    auto written = write_indented(value);
    if (!written)
        return fail("Failed to serialize to JSON: " + written.error().message);
    return written;
}

}

std::string json_error_text(const std::exception& error)
{
    std::string_view text = error.what();
    // Cuts "[json.exception.parse_error.101] " down to what follows it; a text without such a tag
    // stays whole.
    if (text.starts_with("[json.exception.")) {
        size_t end = text.find("] ");
        if (end != std::string_view::npos)
            text.remove_prefix(end + 2);
    }
    return std::string(text);
}

Result<nlohmann::json> parse_json(std::string_view text)
{
    // The reader builds nesting iteratively, but writing and walking the
    // value recurse; refuse what could exhaust the stack there.
    if (auto deep = json_too_deep_at(text, max_nesting_depth))
        return fail("nesting deeper than " + std::to_string(max_nesting_depth) + " levels at "
            + line_and_column(text, *deep));
    // Malformed input arrives as an exception and leaves as an error value.
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        return fail(json_error_text(error));
    }
}

Result<nlohmann::json> read_json_input(std::string_view text)
{
    auto value = parse_json(text);
    if (!value)
        return fail("Invalid JSON: " + value.error().message);
    return value;
}

Result<std::string> write_json_output(const nlohmann::json& value) { return write_output(value); }

Result<std::string> write_json_output(const nlohmann::ordered_json& value) { return write_output(value); }

}
