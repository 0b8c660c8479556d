#pragma once
// The reader's message texts and the descriptions of offending values, worded
// exactly as the front end and the stored texts have always seen them.
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace corvanta::models {

// A failed read. Text-reader failures carry " at line L column C" once
// `positioned` is set; value-reader failures never do.
struct ReadFailure {
    std::string message;
    bool positioned = false;
};

using ReadStatus = std::expected<void, ReadFailure>;
template<typename T>
using ReadResult = std::expected<T, ReadFailure>;

inline std::unexpected<ReadFailure> read_failure(std::string message)
{
    return std::unexpected(ReadFailure { std::move(message), false });
}

std::string invalid_type(std::string_view found, std::string_view expected);
std::string invalid_value(std::string_view found, std::string_view expected);
std::string invalid_length(std::size_t length, std::string_view expected);
std::string missing_field(std::string_view key);
std::string duplicate_field(std::string_view key);
std::string unknown_variant(std::string_view name, std::span<const std::string_view> names);

// "struct Name" and "struct Name with N elements" (" element" for one).
std::string struct_expectation(std::string_view name);
std::string struct_length_expectation(std::string_view name, std::size_t fields);

// Descriptions of offending values: "null", "boolean `true`", "integer `5`",
// "floating point `5.0`", "string \"5\"", "sequence", "map".
std::string describe_bool(bool value);
std::string describe_integer(std::int64_t value);
std::string describe_unsigned(std::uint64_t value);
std::string describe_float(double value);
std::string describe_string(std::string_view text);
std::string describe_value(const nlohmann::json& value);

// The shortest text that reads back as the same double, always with a point
// or an exponent: 5.0, 1.5, 1e300, 1.2345678901234568e20.
std::string format_float(double value);

}
