#pragma once
// "ok" for a success, else the failure's text: one EXPECT_EQ then shows why
// a step failed.
#include <string>

#include "support/result.hpp"

namespace corvanta::testing {

template<typename T>
std::string status_text(const Result<T>& result)
{
    return result ? std::string("ok") : result.error().message;
}

}
