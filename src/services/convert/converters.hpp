#pragma once
// The single converters. Each is a pure function of its input; those that can
// fail answer one message text, which the command wraps in its own prefix.
#include "support/result.hpp"

#include <string>
#include <string_view>

namespace corvanta::convert {

// Tabular text.
Result<std::string> convert_csv_to_json(std::string_view text);
Result<std::string> convert_json_to_csv(std::string_view text);
Result<std::string> convert_csv_to_table(std::string_view text);
Result<std::string> convert_json_to_table(std::string_view text);

// Documents between JSON and the other notations.
Result<std::string> convert_xml_to_json(std::string_view text);
Result<std::string> convert_json_to_xml(std::string_view text);
Result<std::string> convert_yaml_to_json(std::string_view text);
Result<std::string> convert_json_to_yaml(std::string_view text);
Result<std::string> convert_toml_to_json(std::string_view text);
Result<std::string> convert_json_to_toml(std::string_view text);

// Markup; these accept every input.
std::string convert_markdown_to_html(std::string_view text);
std::string convert_markdown_to_text(std::string_view text);
std::string convert_html_to_markdown(std::string_view text);
std::string convert_html_to_text(std::string_view text);
std::string convert_html_to_react(std::string_view text);
std::string convert_html_to_react_components(std::string_view text);

}
