#pragma once
// A TOML document from a JSON object: plain values first, then sub-tables
// under [dotted.headers] and arrays of tables as [[name]] sections.
#include "support/result.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace corvanta::convert {

// JSON null becomes "" (TOML has no null) and integers beyond the signed
// 64-bit range become floats. Fails when the value is not an object.
Result<std::string> write_toml(const nlohmann::json& value);

}
