#pragma once
// The text format converter as the `format_convert` command uses it.
#include "support/result.hpp"

#include <string>
#include <string_view>

namespace corvanta::convert {

// Converts `text` by the conversion named `conversion_type` ("csv_to_json",
// "json_to_yaml", ...). Fails with "Input text cannot be empty" for a text of
// only white space, with the unsupported-type text for an unknown name, and
// with the conversion's own prefix around a converter's message. Never throws.
Result<std::string> format_convert(std::string_view text, std::string_view conversion_type);

}
