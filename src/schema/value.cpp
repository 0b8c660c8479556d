/*
 * Turns time stamps into their stored text and bound values into a readable form for messages.
 */
#include "schema/value.hpp"

#include <cstdio>

namespace corvanta::schema {

std::string format_timestamp(Timestamp when)
{
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02u:%02u:%02u", static_cast<int>(when.year),
        unsigned{when.month}, unsigned{when.day}, unsigned{when.hour}, unsigned{when.minute}, unsigned{when.second});
    std::string text(buffer, static_cast<std::size_t>(length));
    unsigned long nanos = when.nanosecond;
    if (nanos == 0)
        return text;
    // Tests the coarsest unit first to get the shortest exact fraction: 250,000,000 ns gives .250,
    // 1,500,000 gives .001500 and 42 gives .000000042. The leading zeros matter, as a bare .42
    // would mean 420 milliseconds.
    if (nanos % 1'000'000 == 0)
        std::snprintf(buffer, sizeof buffer, ".%03lu", nanos / 1'000'000);
    else if (nanos % 1'000 == 0)
        std::snprintf(buffer, sizeof buffer, ".%06lu", nanos / 1'000);
    else
        std::snprintf(buffer, sizeof buffer, ".%09lu", nanos);
    return text + buffer;
}

std::string describe(const Value& value)
{
    struct Visitor {
        std::string operator()(std::monostate) const { return "NULL"; }
        std::string operator()(std::int64_t number) const { return std::to_string(number); }
        std::string operator()(double number) const { return std::to_string(number); }
        std::string operator()(const std::string& text) const { return "'" + text + "'"; }
        std::string operator()(const Blob& bytes) const
        {
            static constexpr char digits[] = "0123456789abcdef";
            std::string text = "x'";
            // The high half goes first and each byte takes two digits, so the byte 10 becomes 0a.
            for (auto byte : bytes) {
                text += digits[byte >> 4];
                text += digits[byte & 15];
            }
            return text + "'";
        }
    };
    return std::visit(Visitor{}, value);
}

}
