#pragma once
// The dot-path getter: keys joined by ".", array indexes, "\" escapes, "#"
// counts and "#.path" collections, "#(condition)" and "#(condition)#" queries,
// and "[a,b]" / "{a,b}" multipaths.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace corvanta::requests {

// Why the getter stopped: "Path", "Eof", "ObjectKey", "Object" or "Array".
struct DotPathFault {
    std::string kind;
};

// Nothing at the path is an empty optional, not a fault.
using DotPathResult = std::variant<std::optional<nlohmann::json>, DotPathFault>;

DotPathResult dot_path_get(std::string_view json_text, std::string_view path);

// The same walk over an already parsed document.
std::variant<std::optional<nlohmann::json>, DotPathFault> dot_path_eval(const nlohmann::json& document,
                                                                          std::string_view path);

}
