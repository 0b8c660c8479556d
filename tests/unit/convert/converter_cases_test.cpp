/*
 * Runs the rows of both shared fixtures: a conversion must match its whole text, a failure only
 * the start of its message.
 */
#include "converter_cases.hpp"

namespace corvanta::convert {
namespace {

TEST_P(Conversion, GivesExpectedText)
{
    auto result = GetParam().convert(GetParam().input);
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(*result, GetParam().expected);
}

TEST_P(ConversionFailure, FailsWithMessage)
{
    auto result = GetParam().convert(GetParam().input);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().message.starts_with(GetParam().message_start)) << result.error().message;
}

}
}
