#pragma once
// Failures that pass on a lower step's error under the caller's own words.
#include <string_view>

#include "support/result.hpp"

namespace corvanta {

// The error with `prefix` put before its text; its kind stays.
inline std::unexpected<Error> fail_prefixed(std::string_view prefix, Error error)
{
    error.message.insert(0, prefix);
    return std::unexpected<Error>(std::move(error));
}

}
