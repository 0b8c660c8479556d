#pragma once
// Failures that pass on a lower step's error under the caller's own words.
#include <string_view>

#include "support/result.hpp"

namespace corvanta {

// The error with `prefix` put before its text; its kind stays. A missing
// database connection is passed on as it is: it is no failure of the step
// itself, and callers show its own text.
inline std::unexpected<Error> fail_prefixed(std::string_view prefix, Error error)
{
    if (error.kind != ErrorKind::Unavailable)
        error.message.insert(0, prefix);
    return std::unexpected<Error>(std::move(error));
}

}
