#pragma once
// YAML 1.2 core-schema resolution of plain (unquoted) scalars.
#include <nlohmann/json.hpp>
#include <string_view>

namespace corvanta::yaml {

enum class YamlScalarKind { Null, Bool, Int, Float, Text };

YamlScalarKind resolve_plain_scalar(std::string_view text);

// The JSON value of a scalar of the given kind. Integers beyond 64 bits become
// floating-point numbers; infinities and NaN, which JSON lacks, become null.
nlohmann::ordered_json yaml_scalar_value(std::string_view text, YamlScalarKind kind);

}
