#pragma once
// Block-style YAML from JSON, quoting only the strings that would otherwise
// read back as something else.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvanta::convert {

// The document, ending with a line break. Members in the object's own order.
std::string write_yaml(const nlohmann::json& value);

// Whether a string must be quoted to read back as the same string.
bool yaml_needs_quotes(std::string_view text);

}
