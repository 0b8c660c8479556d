#pragma once
// Reading and writing JSON text the way every converter does.
#include "support/result.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvanta::convert {

// Parses JSON; objects keep their members in ascending byte order of the keys.
// The error is the reader's own description, naming line and column. Nesting
// deeper than max_nesting_depth is refused.
Result<nlohmann::json> parse_json(std::string_view text);

// The converters' own wording around reading and writing: "Invalid JSON: {}"
// for input that does not parse, "Failed to serialize to JSON: {}" for output
// (a string that is not valid UTF-8). Output is two-space indented without a
// final line break.
Result<nlohmann::json> read_json_input(std::string_view text);
Result<std::string> write_json_output(const nlohmann::json& value);
Result<std::string> write_json_output(const nlohmann::ordered_json& value);

// A library exception's text without its "[json.exception...] " tag.
std::string json_error_text(const std::exception& error);

}
