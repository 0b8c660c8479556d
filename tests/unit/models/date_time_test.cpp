/*
 * Pins the text form of dates in both directions. The table reads each input and, when that works,
 * compares what format_date_time writes for it; when it fails, the same column holds the error
 * message. The other tests start from DateTime values built by hand and check fraction digits and
 * the conversion to and from time points.
 */
#include <gtest/gtest.h>

#include "models/date_time.hpp"

namespace corvanta::models {
namespace {

struct Case {
    const char* input;
    const char* result; // the output form, or the message
};

class DateTimeInput : public ::testing::TestWithParam<Case> { };

TEST_P(DateTimeInput, ReadsTheInputFormOrNamesTheProblem)
{
    auto parsed = parse_date_time(GetParam().input);
    EXPECT_EQ(parsed ? format_date_time(*parsed) : parsed.error().message, GetParam().result) << GetParam().input;
}

// Spaces, even U+00A0, may stand around the parts, but "T" must be a capital. Month and day take
// one or two digits, a year beyond four digits carries a sign, and a long fraction ends at nine
// digits. Second 60 is accepted as a leap second and 61 is not. The day is checked against its
// month, so 29 February passes in 2024 and fails in 2023.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeInput, ::testing::Values(
    Case { "2024-03-05T14:07:09", "2024-03-05T14:07:09" },
    Case { "2024-3-5T7:05:09.5", "2024-03-05T07:05:09.500" },
    Case { "2024-03-05T14:07:09.123456", "2024-03-05T14:07:09.123456" },
    Case { "2024-03-05T14:07:09.1234567891234", "2024-03-05T14:07:09.123456789" },
    Case { " 2024 - 03 - 05 T 14 : 07 : 09.12 \u00a0", "2024-03-05T14:07:09.120" },
    Case { "+10000-01-01T00:00:00", "+10000-01-01T00:00:00" },
    Case { "-1-01-01T00:00:00", "-0001-01-01T00:00:00" },
    Case { "2016-12-31T23:59:60", "2016-12-31T23:59:60" },
    Case { "2024-02-29T00:00:00", "2024-02-29T00:00:00" },
    Case { "2024-03-05 14:07:09", "input contains invalid characters" },
    Case { "2024-03-05t14:07:09", "input contains invalid characters" },
    Case { "2024-003-05T14:07:09", "input contains invalid characters" },
    Case { "2024-03-05T14:07:09.", "premature end of input" },
    Case { "2024-03-05T14:07:09.x", "input contains invalid characters" },
    Case { "2024-03-05T14:07", "premature end of input" },
    Case { "2024-03-05", "premature end of input" },
    Case { "", "premature end of input" },
    Case { "2024-03-05T14:07:09Z", "trailing input" },
    Case { "2024-03-05T14:07:09+02:00", "trailing input" },
    Case { "2024-02-30T00:00:00", "input is out of range" },
    Case { "2023-02-29T00:00:00", "input is out of range" },
    Case { "2024-13-05T00:00:00", "input is out of range" },
    Case { "2024-03-05T24:00:00", "input is out of range" },
    Case { "2024-03-05T23:60:00", "input is out of range" },
    Case { "2024-03-05T23:59:61", "input is out of range" },
    Case { "+99999999999-01-01T00:00:00", "input is out of range" }));

// Fractions are written in groups of three digits: 120000000 ns gives .120 and not .12, while 1 ns
// needs all nine.
TEST(DateTime, OutputFormUsesTheFewestExactFractionDigits)
{
    DateTime value { 2024, 3, 5, 14, 7, 9, 0 };
    EXPECT_EQ(format_date_time(value), "2024-03-05T14:07:09");
    value.nanosecond = 120000000;
    EXPECT_EQ(format_date_time(value), "2024-03-05T14:07:09.120");
    value.nanosecond = 123456000;
    EXPECT_EQ(format_date_time(value), "2024-03-05T14:07:09.123456");
    value.nanosecond = 1;
    EXPECT_EQ(format_date_time(value), "2024-03-05T14:07:09.000000001");
}

TEST(DateTime, ConvertsToAndFromTimePoints)
{
    DateTime value { 2023, 10, 7, 19, 46, 21, 208000000 };
    auto when = to_sys_time(value);
    // The value is taken as UTC: 1696636800 seconds up to midnight of that day, plus 71181 for
    // 19:46:21, plus 208 ms.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count(), 1696707981208);
    EXPECT_EQ(from_sys_time(when), value);
}

}
}
