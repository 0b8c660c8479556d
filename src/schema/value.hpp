#pragma once
// Values bound to statement placeholders. Every value reaches SQLite through a
// "?" and never through the SQL text; the bind kinds of the tables map onto
// five storage forms: booleans and 32-bit integers travel as 64-bit integers,
// time stamps as their stored text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "models/date_time.hpp"

namespace corvanta::schema {

using Blob = std::vector<std::uint8_t>;

// A date and time of day without zone, to the nanosecond (stored rows hold UTC).
using Timestamp = models::DateTime;

using Value = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

// The stored text form "%F %T%.f": a fraction only when the second is not whole,
// with 3, 6 or 9 digits, the fewest that are exact.
std::string format_timestamp(Timestamp when);

inline Value null_value() { return std::monostate{}; }
inline Value value_of(bool flag) { return std::int64_t{flag ? 1 : 0}; }
inline Value value_of(std::int32_t number) { return std::int64_t{number}; }
inline Value value_of(std::int64_t number) { return number; }
inline Value value_of(std::string_view text) { return std::string(text); }
inline Value value_of(const std::string& text) { return text; }
inline Value value_of(const char* text) { return std::string(text); }
inline Value value_of(const Blob& bytes) { return bytes; }
inline Value value_of(Timestamp when) { return format_timestamp(when); }

template<typename T>
Value value_of(const std::optional<T>& value)
{
    return value ? value_of(*value) : null_value();
}

// Text for test failures and diagnostics: NULL, 42, 'text', x'00ff'.
std::string describe(const Value& value);

}
