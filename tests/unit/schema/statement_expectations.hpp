#pragma once
// Helpers for comparing rendered statements with their expected text.
#include <string>
#include <vector>

#include "schema/sql_render.hpp"

namespace corvanta::schema::testing {

inline std::string describe_all(const std::vector<Value>& values)
{
    std::string text;
    for (const auto& value : values)
        text += (text.empty() ? "" : ", ") + describe(value);
    return text;
}

}
