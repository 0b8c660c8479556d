/*
 * Parses date-time text into a DateTime, formats it back, and converts it to and from system clock
 * time. Parsing moves a Cursor through the text from left to right; the first failure ends it and
 * is turned into a message by parse_date_time. Number ranges are judged after the form is known to
 * be right. No time zone is read or written, and the clock conversions take the fields as UTC.
 */
#include "models/date_time.hpp"

#include <cstdio>
#include <expected>
#include <limits>

namespace corvanta::models {

namespace {

enum class ParseFailure { Invalid, TooShort, Trailing, OutOfRange };

std::string message_of(ParseFailure failure)
{
    switch (failure) {
    case ParseFailure::Invalid: return "input contains invalid characters";
    case ParseFailure::TooShort: return "premature end of input";
    case ParseFailure::Trailing: return "trailing input";
    // Leaves the switch for the return below, so the function has a result on every path.
    case ParseFailure::OutOfRange: break;
    }
    return "input is out of range";
}

template<typename T>
using Parsed = std::expected<T, ParseFailure>;

// Length of the Unicode White_Space character at the start of `text`, or 0.
std::size_t white_space_length(std::string_view text)
{
    // Reads 0 past the end, so a multi-byte character cut off at the end of the text matches
    // nothing and needs no length check.
    auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    unsigned first = byte(0);
    if (first == 0x20 || (first >= 0x09 && first <= 0x0D))
        return 1;
    if (first == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0))
        return 2;
    if (first == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80)
        return 3;
    if (first == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80)
        return 3;
    if (first != 0xE2)
        return 0;
    unsigned second = byte(1), third = byte(2);
    if (second == 0x80 && (third <= 0x8A && third >= 0x80))
        return 3;
    // These are the UTF-8 forms of U+2028, U+2029 and U+202F, which lie outside the run tested
    // above.
    if (second == 0x80 && (third == 0xA8 || third == 0xA9 || third == 0xAF))
        return 3;
    return second == 0x81 && third == 0x9F ? 3 : 0;
}

// Holds a view, so the text must outlive the cursor. Each successful read removes what it used
// from the front; after a failure the cursor may stand midway and parsing has to stop.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_rest(text) {}

    void skip_space()
    {
        while (std::size_t length = white_space_length(m_rest))
            m_rest.remove_prefix(length);
    }

    // Between `min` and `max` ASCII digits.
    Parsed<std::int64_t> number(std::size_t min, std::size_t max)
    {
        if (m_rest.size() < min)
            return std::unexpected(ParseFailure::TooShort);
        std::int64_t value = 0;
        std::size_t count = 0;
        for (; count < max && count < m_rest.size(); ++count) {
            char c = m_rest[count];
            if (c < '0' || c > '9') {
                // A wrong character is an error only before `min` digits are read; later it just
                // ends the number. With limits 1 and 2, "7-" gives 7 and leaves the dash.
                if (count < min)
                    return std::unexpected(ParseFailure::Invalid);
                break;
            }
            // Tested before multiplying, since signed overflow is undefined. Long signed years can
            // get here, as their digit count has no limit.
            if (value > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10)
                return std::unexpected(ParseFailure::OutOfRange);
            value = value * 10 + (c - '0');
        }
        m_rest.remove_prefix(count);
        return value;
    }

    // One digit is enough, so "2024-1-5" reads like "2024-01-05". A value such as 99 passes here
    // and is refused by the range check later.
    Parsed<std::int64_t> field()
    {
        skip_space();
        return number(1, 2);
    }

    Parsed<std::int64_t> year()
    {
        skip_space();
        bool negative = !m_rest.empty() && m_rest.front() == '-';
        bool signed_year = negative || (!m_rest.empty() && m_rest.front() == '+');
        if (signed_year)
            m_rest.remove_prefix(1);
        // Without a sign at most four digits are taken: "20245-01" reads 2024 and then fails on
        // the 5, where a dash is expected. "+20245" is read whole.
        auto value = number(1, signed_year ? std::numeric_limits<std::size_t>::max() : 4);
        if (!value)
            return value;
        std::int64_t year = negative ? -*value : *value;
        // Keeps the year within 32 bits for the casts in parse_fields.
        if (year < std::numeric_limits<std::int32_t>::min() || year > std::numeric_limits<std::int32_t>::max())
            return std::unexpected(ParseFailure::OutOfRange);
        return year;
    }

    Parsed<void> literal(char expected)
    {
        skip_space();
        if (m_rest.empty())
            return std::unexpected(ParseFailure::TooShort);
        if (m_rest.front() != expected)
            return std::unexpected(ParseFailure::Invalid);
        m_rest.remove_prefix(1);
        return {};
    }

    // The optional fraction right after the second: up to nine digits count,
    // further digits are skipped.
    Parsed<std::uint32_t> fraction()
    {
        // Space is not skipped here, so a dot after a space is left over and ends up as trailing
        // input.
        if (m_rest.empty() || m_rest.front() != '.')
            return 0u;
        m_rest.remove_prefix(1);
        std::size_t before = m_rest.size();
        auto digits = number(1, 9);
        if (!digits)
            return std::unexpected(digits.error());
        std::int64_t value = *digits;
        // Scales to nanoseconds by the digits used: ".25" reads 25 with two digits, and seven
        // multiplications give 250000000. `before` is taken after the dot is removed, so the dot
        // is not counted.
        for (std::size_t used = before - m_rest.size(); used < 9; ++used)
            value *= 10;
        // Digits past the ninth are dropped without rounding.
        while (!m_rest.empty() && m_rest.front() >= '0' && m_rest.front() <= '9')
            m_rest.remove_prefix(1);
        return static_cast<std::uint32_t>(value);
    }

    bool at_end()
    {
        skip_space();
        return m_rest.empty();
    }

private:
    std::string_view m_rest;
};

// Returns from the enclosing function on failure, so it fits only where the result is a
// std::expected with a ParseFailure.
#define PARSE_TRY(target, expression)                     \
    do {                                                  \
        auto parsed_ = (expression);                      \
        if (!parsed_) return std::unexpected(parsed_.error()); \
        target = *parsed_;                                \
    } while (0)

Parsed<DateTime> parse_fields(std::string_view text)
{
    Cursor cursor(text);
    std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::uint32_t nanosecond = 0;
    PARSE_TRY(year, cursor.year());
    if (auto dash = cursor.literal('-'); !dash) return std::unexpected(dash.error());
    PARSE_TRY(month, cursor.field());
    if (auto dash = cursor.literal('-'); !dash) return std::unexpected(dash.error());
    PARSE_TRY(day, cursor.field());
    if (auto t = cursor.literal('T'); !t) return std::unexpected(t.error());
    PARSE_TRY(hour, cursor.field());
    if (auto colon = cursor.literal(':'); !colon) return std::unexpected(colon.error());
    PARSE_TRY(minute, cursor.field());
    if (auto colon = cursor.literal(':'); !colon) return std::unexpected(colon.error());
    PARSE_TRY(second, cursor.field());
    PARSE_TRY(nanosecond, cursor.fraction());
    // Space at the end is accepted; anything else, such as a "Z", is trailing input.
    if (!cursor.at_end())
        return std::unexpected(ParseFailure::Trailing);
    // Ranges are checked once the whole text has the right form.
    if (hour > 23 || minute > 59 || second > 60 || year < min_date_time_year || year > max_date_time_year
        || !is_valid_date(static_cast<std::int32_t>(year), static_cast<unsigned>(month), static_cast<unsigned>(day)))
        return std::unexpected(ParseFailure::OutOfRange);
    // The checks above make these narrowing casts exact. "2024-02-30T00:00:00" has the right form
    // but does not get this far.
    return DateTime { static_cast<std::int32_t>(year), static_cast<std::uint8_t>(month),
        static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute),
        static_cast<std::uint8_t>(second), nanosecond };
}

// Counts days from 1970-01-01, which gives 0. Years are taken to start in March, so a leap day
// falls at the end: for that date the year is 1969, the era 4, the year of era 369 and the day of
// year 306, and 584388 + 135080 - 719468 = 0.
std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2;
    // Division truncates toward zero, so 399 is subtracted to round negative years down. Year -1
    // gives era -1 and year of era 399.
    std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    auto year_of_era = static_cast<unsigned>(year - era * 400);
    unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

}

bool is_valid_date(std::int32_t year, unsigned month, unsigned day)
{
    static constexpr unsigned days_in_month[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // The month must be checked before it indexes the table.
    if (month < 1 || month > 12 || day < 1)
        return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days_in_month[month - 1] + (month == 2 && leap ? 1 : 0);
}

Result<DateTime> parse_date_time(std::string_view text)
{
    auto parsed = parse_fields(text);
    if (!parsed)
        return fail(ErrorKind::Invalid, message_of(parsed.error()));
    return *parsed;
}

std::string format_date_time(const DateTime& value)
{
    char buffer[64];
    int length = 0;
    if (value.year >= 0 && value.year <= 9999)
        length = std::snprintf(buffer, sizeof buffer, "%04d", value.year);
    else
        length = std::snprintf(buffer, sizeof buffer, "%+05d", value.year);
    length += std::snprintf(buffer + length, sizeof buffer - length, "-%02u-%02uT%02u:%02u:%02u",
        unsigned(value.month), unsigned(value.day), unsigned(value.hour), unsigned(value.minute),
        unsigned(value.second));
    std::uint32_t nano = value.nanosecond;
    // Picks the shortest of three, six or nine digits that loses nothing: 250000000 gives ".250",
    // 1000 gives ".000001", and zero gives no fraction. Millions are tested first because they are
    // multiples of 1000 too.
    if (nano % 1000000 == 0 && nano != 0)
        std::snprintf(buffer + length, sizeof buffer - length, ".%03u", nano / 1000000);
    else if (nano % 1000 == 0 && nano != 0)
        std::snprintf(buffer + length, sizeof buffer - length, ".%06u", nano / 1000);
    else if (nano != 0)
        std::snprintf(buffer + length, sizeof buffer - length, ".%09u", nano);
    return buffer;
}

std::chrono::sys_time<std::chrono::nanoseconds> to_sys_time(const DateTime& value)
{
    using namespace std::chrono;
    std::int64_t days = days_from_civil(value.year, value.month, value.day);
    // A second of 60, which the parser accepts, lands on the start of the next minute.
    std::int64_t seconds = days * 86400 + value.hour * 3600 + value.minute * 60 + value.second;
    return sys_time<nanoseconds>(nanoseconds(seconds * 1000000000LL + value.nanosecond));
}

DateTime from_sys_time(std::chrono::sys_time<std::chrono::nanoseconds> when)
{
    using namespace std::chrono;
    // Rounds down, not toward zero, so the time of day stays positive before 1970: one nanosecond
    // before the epoch gives 1969-12-31T23:59:59.999999999.
    auto day_point = floor<days>(when);
    year_month_day date(day_point);
    hh_mm_ss<nanoseconds> time(when - day_point);
    return DateTime { static_cast<int>(date.year()), static_cast<std::uint8_t>(unsigned(date.month())),
        static_cast<std::uint8_t>(unsigned(date.day())), static_cast<std::uint8_t>(time.hours().count()),
        static_cast<std::uint8_t>(time.minutes().count()), static_cast<std::uint8_t>(time.seconds().count()),
        static_cast<std::uint32_t>(time.subseconds().count()) };
}

}
