// Stored time stamps are read leniently: rows written by this program use
// "%F %T%.f", but seeded rows and rows written by other tools may use "T",
// leave out the seconds, carry "Z" or an offset, or hold a Julian day number.
#include "db/row.hpp"

#include <charconv>
#include <cmath>

namespace corvanta::db {

namespace {

using namespace std::chrono;

// A forward reader over the text, used by calendar_form and zone_suffix. A failed take or take_any
// leaves the position alone, so optional parts can be tried. A failed number may already have used
// up digits, so its callers give up on the text.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    bool done() const { return m_position == m_text.size(); }
    bool take(char expected)
    {
        if (done() || m_text[m_position] != expected)
            return false;
        ++m_position;
        return true;
    }
    bool take_any(std::string_view choices, char& taken)
    {
        if (done() || choices.find(m_text[m_position]) == std::string_view::npos)
            return false;
        taken = m_text[m_position++];
        return true;
    }
    // Exactly `count` decimal digits.
    bool number(int count, int& value)
    {
        value = 0;
        for (int index = 0; index < count; ++index) {
            if (done() || m_text[m_position] < '0' || m_text[m_position] > '9')
                return false;
            value = value * 10 + (m_text[m_position++] - '0');
        }
        return true;
    }
    // One to nine digits of a fraction, as nanoseconds.
    bool fraction(long long& nanoseconds)
    {
        nanoseconds = 0;
        int digits = 0;
        // A tenth digit is left unread, and zone_suffix then rejects the text because of it.
        while (!done() && m_text[m_position] >= '0' && m_text[m_position] <= '9' && digits < 9) {
            nanoseconds = nanoseconds * 10 + (m_text[m_position++] - '0');
            ++digits;
        }
        // Pads to nine digits so that the place value is right: ".25" reads as 25 and is
        // multiplied by ten seven times, giving 250000000.
        for (int index = digits; index < 9; ++index)
            nanoseconds *= 10;
        return digits > 0;
    }

private:
    std::string_view m_text;
    std::size_t m_position = 0;
};

// The zone suffix is read for validity and not applied.
bool zone_suffix(Scanner& scanner)
{
    if (scanner.done() || scanner.take('Z'))
        return scanner.done();
    char sign = 0;
    int hours = 0;
    int minutes = 0;
    return scanner.take_any("+-", sign) && scanner.number(2, hours) && scanner.take(':') && scanner.number(2, minutes)
        && hours < 24 && minutes < 60 && scanner.done();
}

std::optional<schema::Timestamp> calendar_form(std::string_view text)
{
    Scanner scanner(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    long long nanos = 0;
    char separator = 0;
    // Every number has a fixed width and the time is required, so both "2024-1-5 10:00" and a bare
    // "2024-01-05" fail here.
    if (!(scanner.number(4, y) && scanner.take('-') && scanner.number(2, mo) && scanner.take('-') && scanner.number(2, d)
            && scanner.take_any(" T", separator) && scanner.number(2, h) && scanner.take(':') && scanner.number(2, mi)))
        return std::nullopt;
    // The fraction is looked for only after seconds, so "12:30.5" leaves ".5" over and fails in
    // zone_suffix.
    if (scanner.take(':')) {
        if (!scanner.number(2, s))
            return std::nullopt;
        if (scanner.take('.') && !scanner.fraction(nanos))
            return std::nullopt;
    }
    // Second 60 is a leap second.
    if (!zone_suffix(scanner) || h > 23 || mi > 59 || s > 60 || !models::is_valid_date(y, unsigned(mo), unsigned(d)))
        return std::nullopt;
    return schema::Timestamp{y, std::uint8_t(mo), std::uint8_t(d), std::uint8_t(h), std::uint8_t(mi), std::uint8_t(s),
        std::uint32_t(nanos)};
}

// 2440587.5 is 1970-01-01 00:00:00 UTC.
std::optional<schema::Timestamp> julian_day(std::string_view text)
{
    double day_number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day_number);
    // The number must use up the whole text, otherwise "2024-01-05" would pass as day 2024. The
    // finite check is needed because from_chars also accepts "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(day_number))
        return std::nullopt;
    // Days from the epoch become seconds: 2440588.0 is half a day past it, which gives 43200, or
    // 1970-01-01 12:00:00.
    double offset = (day_number - 2440587.5) * 86400.0;
    if (std::fabs(offset) > 8.0e12) // beyond the years a date-time holds
        return std::nullopt;
    double whole = std::trunc(offset);
    auto nanos = static_cast<long long>((offset - whole) * 1e9);
    auto total = static_cast<long long>(whole);
    // Rounds down for times before 1970, where plain division would round towards zero and leave a
    // negative time of day. A total of -1 gives day -1 and second 86399, which is 1969-12-31
    // 23:59:59.
    long long day_count = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    long long second_of_day = total - day_count * 86400;
    year_month_day date{sys_days{days{day_count}}};
    auto value = schema::Timestamp{int(date.year()), std::uint8_t(unsigned(date.month())), std::uint8_t(unsigned(date.day())),
        std::uint8_t(second_of_day / 3600), std::uint8_t(second_of_day / 60 % 60), std::uint8_t(second_of_day % 60),
        std::uint32_t(nanos < 0 ? 0 : nanos)};
    if (value.year < models::min_date_time_year || value.year > models::max_date_time_year)
        return std::nullopt;
    return value;
}

}

std::expected<schema::Timestamp, std::string> parse_stored_timestamp(std::string_view text)
{
    // No text fits both forms, since a calendar text has "-" after its fourth digit and the number
    // parse stops there.
    if (auto value = calendar_form(text))
        return *value;
    if (auto value = julian_day(text))
        return *value;
    // Row's time stamp read passes this text to bad_value, which puts the column's name in front
    // of it.
    return std::unexpected("Invalid datetime " + std::string(text));
}

}
