#pragma once
// A calendar date and a clock time without zone, to the nanosecond. Stored
// rows hold UTC wall-clock values; second 60 is a leap second.
#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/result.hpp"

namespace corvanta::models {

struct DateTime {
    std::int32_t year = 1970;
    std::uint8_t month = 1;
    std::uint8_t day = 1;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::uint32_t nanosecond = 0;

    auto operator<=>(const DateTime&) const = default;
};

// Years that date-times hold; outside them the input form is out of range.
inline constexpr std::int32_t min_date_time_year = -262144;
inline constexpr std::int32_t max_date_time_year = 262143;

// Reads the JSON input form: "2024-3-5T7:05:09.5", blanks allowed around the
// numbers. Fails with "input contains invalid characters", "premature end of
// input", "trailing input" or "input is out of range".
Result<DateTime> parse_date_time(std::string_view text);

// The JSON output form: "2024-03-05T07:05:09.500" (fraction of 0, 3, 6 or 9
// digits; years outside 0..9999 carry a sign and at least four digits).
std::string format_date_time(const DateTime& value);

// Conversions for code that computes with time points; a leap second maps onto
// the first instant of the next minute.
std::chrono::sys_time<std::chrono::nanoseconds> to_sys_time(const DateTime& value);
DateTime from_sys_time(std::chrono::sys_time<std::chrono::nanoseconds> when);

bool is_valid_date(std::int32_t year, unsigned month, unsigned day);

}
