/*
 * Builds the error texts for reading JSON. The describe functions put a found value into words,
 * and invalid_type and invalid_value join such a description with an expectation, as in "invalid
 * type: map, expected a sequence". describe_value picks the description by the parsed value's type
 * and leaves floats to format_float, which lays out the digits itself. The functions share no
 * state.
 */
#include "models/json_messages.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace corvanta::models {

std::string invalid_type(std::string_view found, std::string_view expected)
{
    return "invalid type: " + std::string(found) + ", expected " + std::string(expected);
}

std::string invalid_value(std::string_view found, std::string_view expected)
{
    return "invalid value: " + std::string(found) + ", expected " + std::string(expected);
}

std::string invalid_length(std::size_t length, std::string_view expected)
{
    return "invalid length " + std::to_string(length) + ", expected " + std::string(expected);
}

std::string missing_field(std::string_view key)
{
    return "missing field `" + std::string(key) + "`";
}

std::string duplicate_field(std::string_view key)
{
    return "duplicate field `" + std::string(key) + "`";
}

std::string unknown_variant(std::string_view name, std::span<const std::string_view> names)
{
    // Two names are joined by "or", three or more are listed after "one of", and a single name
    // stands alone. With no names the text ends after "expected ".
    std::string text = "unknown variant `" + std::string(name) + "`, expected ";
    if (names.size() == 2)
        return text + "`" + std::string(names[0]) + "` or `" + std::string(names[1]) + "`";
    if (names.size() > 2)
        text += "one of ";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", `" : "`") + std::string(names[i]) + "`";
    return text;
}

std::string struct_expectation(std::string_view name)
{
    return "struct " + std::string(name);
}

std::string struct_length_expectation(std::string_view name, std::size_t fields)
{
    return struct_expectation(name) + " with " + std::to_string(fields) + (fields == 1 ? " element" : " elements");
}

std::string describe_bool(bool value)
{
    return value ? "boolean `true`" : "boolean `false`";
}

std::string describe_integer(std::int64_t value)
{
    return "integer `" + std::to_string(value) + "`";
}

std::string describe_unsigned(std::uint64_t value)
{
    return "integer `" + std::to_string(value) + "`";
}

std::string describe_float(double value)
{
    return "floating point `" + format_float(value) + "`";
}

namespace {

// Length of the UTF-8 sequence starting with `lead`, or 0 for a stray byte.
std::size_t sequence_length(unsigned char lead)
{
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would pass U+10FFFF, so
    // both count as stray.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

void append_code_escape(std::string& out, unsigned code)
{
    // Eight hex digits, the braces, the prefix and the terminator need 13 bytes, so any 32-bit
    // code fits.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u{%x}", code);
    out += buffer;
}

}

std::string describe_string(std::string_view text)
{
    std::string out = "string \"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // Inside the switch, continue moves on to the next byte of the text, while break leads to
        // the control character tests below.
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\t': out += "\\t"; continue;
        case '\r': out += "\\r"; continue;
        case '\n': out += "\\n"; continue;
        case '\0': out += "\\0"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            append_code_escape(out, c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // C1 control characters, U+0080 to U+009F.
            append_code_escape(out, static_cast<unsigned char>(text[i + 1]));
            ++i;
        } else {
            // A stray byte counts as length 1, so the loop still advances. substr stops at the end
            // of the text, so a sequence cut off there is copied as far as it goes.
            std::size_t length = std::max<std::size_t>(1, sequence_length(c));
            out.append(text.substr(i, length));
            i += length - 1;
        }
    }
    return out + "\"";
}

std::string describe_value(const nlohmann::json& value)
{
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
    case Type::null: return "null";
    case Type::boolean: return describe_bool(value.get<bool>());
    case Type::number_integer: return describe_integer(value.get<std::int64_t>());
    // The parser stores non-negative integers as unsigned, which keeps values above the signed
    // 64-bit maximum intact.
    case Type::number_unsigned: return describe_unsigned(value.get<std::uint64_t>());
    case Type::number_float: return describe_float(value.get<double>());
    case Type::string: return describe_string(value.get_ref<const std::string&>());
    case Type::array: return "sequence";
    case Type::object: return "map";
    case Type::binary: return "byte array";
    case Type::discarded: break;
    }
    return "null";
}

// Splits the value into its digits and a decimal exponent, then places the point by size: plain
// notation for kk from -4 to 16, an exponent outside that.
std::string format_float(double value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // signbit also sees the sign of negative zero, which a comparison with 0 would miss, so -0.0
    // gives "-0.0".
    std::string sign = std::signbit(value) ? "-" : "";
    value = std::fabs(value);
    if (value == 0) return sign + "0.0";
    char buffer[64];
    // Without a precision, to_chars yields the shortest digits that read back as the same double,
    // which fit easily into 64 characters.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, result.ptr - buffer);
    std::size_t e = text.find('e');
    std::string digits(text.substr(0, 1));
    // A fraction exists when e lies beyond index 2: "1.5e+03" gives digits "15", while "1e+21" has
    // e at index 1 and keeps "1".
    if (e > 2) digits += text.substr(2, e - 2);
    int exponent = std::stoi(std::string(text.substr(e + 1)));
    auto length = static_cast<int>(digits.size());
    int kk = exponent + 1; // 10^(kk-1) <= value < 10^kk
    // Whole numbers are padded with zeros and keep a ".0": 1500 has digits "15" and kk 4, giving
    // "1500.0".
    if (kk >= length && kk <= 16)
        return sign + digits + std::string(kk - length, '0') + ".0";
    // Here the point falls inside the digits: 12.5 has digits "125" and kk 2.
    if (kk > 0 && kk <= 16)
        return sign + digits.substr(0, kk) + "." + digits.substr(kk);
    // Small values get -kk zeros after the point: 0.00015 has digits "15" and kk -3, so three
    // zeros come first.
    if (kk > -5 && kk <= 0)
        return sign + "0." + std::string(-kk, '0') + digits;
    // A single digit takes no point, so 1e16, with kk 17, gives "1e16", and 0.0000015 gives
    // "1.5e-6".
    std::string mantissa = length == 1 ? digits : digits.substr(0, 1) + "." + digits.substr(1);
    return sign + mantissa + "e" + std::to_string(kk - 1);
}

}
