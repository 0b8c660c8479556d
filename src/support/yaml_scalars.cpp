/*
 * Sorts the text of an unquoted YAML scalar into a kind, and turns text of a known kind into a
 * JSON value. The two steps are separate: resolve_plain_scalar looks only at the spelling, and
 * yaml_scalar_value relies on the kind it is given. Integers are tested before floats because the
 * decimal float pattern also matches bare digits such as 12.
 */
#include "support/yaml_scalars.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace corvanta::yaml {

namespace {

bool all_of(std::string_view text, bool (*accept)(char))
{
    // Refusing empty text here is what keeps a bare "0x", "-" or "1e" from counting as a number.
    if (text.empty())
        return false;
    for (char c : text) {
        if (!accept(c))
            return false;
    }
    return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_octal(char c) { return c >= '0' && c <= '7'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string_view without_sign(std::string_view text)
{
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    return text;
}

bool is_int(std::string_view text)
{
    // The prefixed forms take no sign: "-0x1F" reaches the decimal test, fails at the x and ends
    // up as text.
    if (text.starts_with("0o"))
        return all_of(text.substr(2), is_octal);
    if (text.starts_with("0x"))
        return all_of(text.substr(2), is_hex);
    return all_of(without_sign(text), is_digit);
}

// [-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)?
bool is_decimal_float(std::string_view text)
{
    text = without_sign(text);
    size_t exponent = text.find_first_of("eE");
    // Without an exponent the position is npos, and substr then takes the whole text.
    std::string_view mantissa = text.substr(0, exponent);
    if (exponent != std::string_view::npos && !all_of(without_sign(text.substr(exponent + 1)), is_digit))
        return false;
    size_t dot = mantissa.find('.');
    if (dot == std::string_view::npos)
        return all_of(mantissa, is_digit);
    std::string_view whole = mantissa.substr(0, dot);
    std::string_view fraction = mantissa.substr(dot + 1);
    // ".5" and "5." both pass, but a lone "." fails because its fraction is empty too.
    if (whole.empty())
        return all_of(fraction, is_digit);
    return all_of(whole, is_digit) && (fraction.empty() || all_of(fraction, is_digit));
}

bool is_special_float(std::string_view text)
{
    // A sign is allowed before infinity only; "-.nan" is compared whole and stays text.
    std::string_view infinity = without_sign(text);
    return infinity == ".inf" || infinity == ".Inf" || infinity == ".INF" || text == ".nan" || text == ".NaN"
        || text == ".NAN";
}

// Locale-independent; a leading "+" is allowed.
double parse_double(std::string_view text)
{
    // from_chars reads a leading minus but not a plus.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

nlohmann::ordered_json int_value(std::string_view text)
{
    int base = 10;
    bool negative = text.starts_with('-');
    std::string_view digits = without_sign(text);
    // "0o17" leaves the digits "17" in base 8, which gives 15.
    if (text.starts_with("0o") || text.starts_with("0x")) {
        base = text[1] == 'o' ? 8 : 16;
        digits = text.substr(2);
    }
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (error == std::errc() && end == digits.data() + digits.size()) {
        constexpr uint64_t int_max = std::numeric_limits<int64_t>::max();
        if (!negative && magnitude <= int_max)
            return int64_t(magnitude);
        if (!negative)
            return magnitude;
        // int_max + 1 is the magnitude of the lowest int64_t, -9223372036854775808. Negating while
        // still unsigned wraps around and avoids signed overflow.
        if (magnitude <= int_max + 1)
            return int64_t(0 - magnitude);
    }
    // Reached when the number fits neither 64-bit type, such as 18446744073709551616 (2 to the
    // 64th). The text is read again with its sign, as a double.
    if (base == 10)
        return parse_double(text);
    double value = 0;
    // Setting bit 0x20 lowers a letter, so both F and f give 15.
    for (char c : digits)
        value = value * base + (is_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    return value;
}

}

YamlScalarKind resolve_plain_scalar(std::string_view text)
{
    if (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL")
        return YamlScalarKind::Null;
    if (text == "true" || text == "True" || text == "TRUE" || text == "false" || text == "False" || text == "FALSE")
        return YamlScalarKind::Bool;
    if (is_int(text))
        return YamlScalarKind::Int;
    if (is_decimal_float(text) || is_special_float(text))
        return YamlScalarKind::Float;
    return YamlScalarKind::Text;
}

nlohmann::ordered_json yaml_scalar_value(std::string_view text, YamlScalarKind kind)
{
    switch (kind) {
    case YamlScalarKind::Null:
        return nullptr;
    case YamlScalarKind::Bool:
        // The first letter decides, so the text must be one of the spellings resolve_plain_scalar
        // accepts as Bool, and not empty.
        return text[0] == 't' || text[0] == 'T';
    case YamlScalarKind::Int:
        return int_value(text);
    case YamlScalarKind::Float: {
        double value = parse_double(text);
        // from_chars cannot read the leading dot of ".inf" or ".nan" and leaves parse_double at 0,
        // so the spelling has to be tested as well as the value.
        if (is_special_float(text) || !std::isfinite(value))
            return nullptr;
        return value;
    }
    case YamlScalarKind::Text:
        break;
    }
    return std::string(text);
}

}
