#pragma once
// Table-driven cases for the converters that can fail: each file lists its
// cases with INSTANTIATE_TEST_SUITE_P on these two fixtures.
#include "services/convert/converters.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace corvanta::convert {

using Converter = Result<std::string> (*)(std::string_view);

struct ConversionCase {
    const char* name;
    Converter convert;
    std::string input;
    std::string expected;
};

// The converter fails with a message that begins with `message_start`.
struct FailureCase {
    const char* name;
    Converter convert;
    std::string input;
    std::string message_start;
};

inline void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }
inline void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class Conversion : public ::testing::TestWithParam<ConversionCase> {};
class ConversionFailure : public ::testing::TestWithParam<FailureCase> {};

}
