#pragma once
// JSONPath queries: "$" and "@", child names (dotted or quoted in brackets),
// "..", "*", indexes, slices, unions, filters "[?(...)]" with == != < <= > >=
// ~= in nin size noneOf anyOf subsetOf, && || ! and length().
#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

#include "support/result.hpp"

namespace corvanta::requests {

// The values selected, in selection order; the error is the expression parser's message.
Result<std::vector<nlohmann::json>> json_path_query(const nlohmann::json& document, std::string_view expression);

}
