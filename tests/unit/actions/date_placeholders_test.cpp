/*
 * Checks how date, time and datetime placeholders in a text are replaced, and how a moment is
 * printed through a pattern. Most tests build a settings map with settings_with, pass it with a
 * text and a fixed moment to apply_date_placeholders_at, and compare the result, so the real clock
 * plays no part. The last two tests call format_moment_datetime directly, one of them with rows
 * read from a JSON table.
 */
#include "services/actions/date_placeholders.hpp"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace corvanta;

namespace {

// An argument left out leaves its key out of the map, so a test can tell a missing setting from a
// stored one.
settings::SettingsMap settings_with(std::optional<bool> enabled, std::optional<std::string> date_format = std::nullopt,
    std::optional<std::string> time_format = std::nullopt)
{
    settings::SettingsMap map;
    // Tests whether a value was given, not what it is: settings_with(false) still stores an entry
    // holding false.
    if (enabled)
        map["isDatePlaceholdersEnabled"] = { "isDatePlaceholdersEnabled", std::nullopt, enabled, std::nullopt };
    if (date_format)
        map["datePlaceholderFormat"] = { "datePlaceholderFormat", date_format, std::nullopt, std::nullopt };
    if (time_format)
        map["timePlaceholderFormat"] = { "timePlaceholderFormat", time_format, std::nullopt, std::nullopt };
    return map;
}

// Month, day, minute and second have one digit, so padded and unpadded tokens print differently
// (03 against 3), and hour 14 separates the 24-hour clock from the 12-hour one (2 PM).
const actions::LocalMoment afternoon { 2026, 3, 7, 14, 5, 9 };

}

TEST(DatePlaceholders, ReplacesOnlyWhenTheFeatureIsOn)
{
    settings::SettingsMap without_bool;
    // The word true sits in the text slot while the boolean slot is empty; that must count as off.
    without_bool["isDatePlaceholdersEnabled"] = { "isDatePlaceholdersEnabled", std::string("true"), std::nullopt, std::nullopt };
    for (const auto& map : { settings::SettingsMap {}, settings_with(false), without_bool })
        EXPECT_EQ(actions::apply_date_placeholders_at("{{date}}", map, {}, afternoon), "{{date}}");
    EXPECT_EQ(actions::apply_date_placeholders_at("{{date}}", settings_with(true), {}, afternoon), "2026-03-07");
}

TEST(DatePlaceholders, TableOfTexts)
{
    const auto on = settings_with(true);
    // A blank format falls back to the default, and an inline format is trimmed. Letter runs that
    // are no token, such as MMM or YYY, stay as typed. Closed brackets quote their content, while
    // an unclosed one is plain text, so [a gives [pm. A brace or line break inside the format
    // leaves the whole placeholder alone, yet line breaks around the name are accepted.
    const std::pair<const char*, const char*> cases[] = {
        { "{{date}}", "2026-03-07" },
        { "{{time}}", "14:05" },
        { "{{datetime}}", "2026-03-07 14:05" },
        { "{{ DateTime }} / {{DATE}} / {{ time }}", "2026-03-07 14:05 / 2026-03-07 / 14:05" },
        { "{{date:}}", "2026-03-07" },
        { "{{date:   }}", "2026-03-07" },
        { "{{time: hh:mm A }}", "02:05 PM" },
        { "{{date:MMM}}", "MMM" },
        { "{{date:YYY}}", "YYY" },
        { "{{date:[Today is] dddd}}", "Today is dddd" },
        { "{{date:[a}}", "[pm" },
        { "{{date:YY/M/D H:m:s a}}", "26/3/7 14:5:9 pm" },
        { "{{date:DD.MM.YYYY}}", "07.03.2026" },
        { "{{date:x{y}}", "{{date:x{y}}" },
        { "{{date:a\nb}}", "{{date:a\nb}}" },
        { "{{date", "{{date" },
        { "{{\n date \n}}", "2026-03-07" },
        { "no braces", "no braces" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(actions::apply_date_placeholders_at(input, on, {}, afternoon), expected) << input;
}

TEST(DatePlaceholders, FormatSettingsAndSkipNames)
{
    EXPECT_EQ(actions::apply_date_placeholders_at("{{date}}", settings_with(true, "   "), {}, afternoon), "2026-03-07");
    // Spaces in a stored format survive, unlike those around an inline format.
    EXPECT_EQ(actions::apply_date_placeholders_at("{{date}}", settings_with(true, " DD "), {}, afternoon), " 07 ");
    EXPECT_EQ(actions::apply_date_placeholders_at("{{datetime}}", settings_with(true, "D/M", "h a"), {}, afternoon), "7/3 2 pm");

    // Skip names match after trimming and without regard to case. They cover the plain placeholder
    // and the one with a blank format, but {{date:YYYY}} is still replaced.
    const std::vector<std::string> skip { "  Date " };
    EXPECT_EQ(actions::apply_date_placeholders_at("{{date}} {{DATE}} {{date:YYYY}} {{time}}", settings_with(true), skip, afternoon),
        "{{date}} {{DATE}} 2026 14:05");
    EXPECT_EQ(actions::apply_date_placeholders_at("{{date:}}", settings_with(true), skip, afternoon), "{{date:}}");
}

TEST(DatePlaceholders, TwelveHourClockAtMidnightAndNoon)
{
    // Hours 0 and 12 both print as 12, so only the AM or PM tells them apart.
    EXPECT_EQ(actions::format_moment_datetime({ 2026, 1, 1, 0, 0, 0 }, "hh A"), "12 AM");
    EXPECT_EQ(actions::format_moment_datetime({ 2026, 1, 1, 12, 0, 0 }, "hh A"), "12 PM");
    EXPECT_EQ(actions::format_moment_datetime({ 33, 1, 1, 9, 0, 0 }, "YYYY YY hh AA aa YYYYY"), "0033 33 09 AA aa YYYYY");
}

// The same table checks the front end's preview of these patterns.
TEST(DatePlaceholders, SharedFormatCases)
{
    std::ifstream file(DATE_FORMAT_CASES);
    ASSERT_TRUE(file) << DATE_FORMAT_CASES;
    const auto cases = nlohmann::json::parse(file);
    // An empty table would let the loop pass without checking anything.
    ASSERT_FALSE(cases.empty());
    for (const auto& row : cases) {
        const auto& m = row.at("moment");
        const actions::LocalMoment moment { m[0].get<int>(), m[1].get<int>(), m[2].get<int>(), m[3].get<int>(), m[4].get<int>(), m[5].get<int>() };
        const auto pattern = row.at("pattern").get<std::string>();
        EXPECT_EQ(actions::format_moment_datetime(moment, pattern), row.at("expected").get<std::string>()) << pattern;
    }
}
