/*
 * Holds the setting table to its promises from several sides: the rows a fresh database receives,
 * the settings the pages and the settings file take from it, and what a typed read gives back. The
 * database test reads the live rows with plain SQLite and renders both sides as text lines, so a
 * mismatch prints readably. The other tests need no database: they walk the table directly or hand
 * the reader a small map built on the spot.
 */
#include "data_folder_fixture.hpp"
#include "models/setting_keys.hpp"
#include "services/settings/setting_values.hpp"
#include "services/settings/settings_file.hpp"

#include <set>
#include <sstream>

using namespace corvanta;
using models::SettingType;
namespace setting = models::setting;

namespace {

// NULL comes back as nullopt, so a stored empty text stays distinct from no value. The text is
// copied into the string because SQLite's pointer stops being valid at the next step or finalize.
std::optional<std::string> column_text(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    return reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
}

std::optional<std::int64_t> column_int(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(statement, column);
}

// The settings rows of the live database in insertion order, each as text.
std::vector<std::string> stored_rows_in_order(const db::Database& database)
{
    auto connection = database.connection().value();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection->handle(), "SELECT name, value_text, value_bool, value_int FROM settings ORDER BY rowid", -1,
        &statement, nullptr);
    std::vector<std::string> rows;
    // Takes any optional that can be streamed, so the text and integer columns share it; an absent
    // value prints as NULL.
    auto shown = [](const auto& value) {
        std::ostringstream out;
        if (value)
            out << *value;
        else
            out << "NULL";
        return out.str();
    };
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.push_back(shown(column_text(statement, 0)) + " | " + shown(column_text(statement, 1)) + " | "
            + shown(column_int(statement, 2)) + " | " + shown(column_int(statement, 3)));
    sqlite3_finalize(statement);
    return rows;
}

// Must give the same layout as stored_rows_in_order, or equal rows would compare as different.
// SQLite hands a bool back as an integer, so the flag is shown as 0 or 1: a row holding just a
// true flag reads "name | NULL | 1 | NULL".
std::string shown_row(const models::Setting& row)
{
    auto text = row.value_text ? *row.value_text : "NULL";
    auto flag = row.value_bool ? std::to_string(int(*row.value_bool)) : "NULL";
    auto number = row.value_int ? std::to_string(*row.value_int) : "NULL";
    return row.name + " | " + text + " | " + flag + " | " + number;
}

}

using SettingKeysTest = corvanta::testing::DataFolderFixture;

TEST_F(SettingKeysTest, AFreshDatabaseStartsWithTheTablesFirstRunRowsInOrder)
{
    std::vector<std::string> expected;
    for (const auto& row : models::first_run_settings())
        expected.push_back(shown_row(row));
    // Pins the number of first-run rows, so adding or dropping one has to be confirmed here as
    // well.
    EXPECT_EQ(expected.size(), 37u);
    EXPECT_EQ(stored_rows_in_order(m_database), expected);
}

// The form the pages hold a setting in must fit its row kind, which the
// table checks as it compiles; here: which settings the pages keep at all.
TEST(SettingKeys, ThePagesKeepEverySettingButTheBackEndsOwn)
{
    const std::set<std::string_view> back_end_only = { "hotKeysShowHideMainAppWindow", "hotKeysShowHideQuickPasteWindow",
        "isSplitView", "lastOpenWindows" };
    std::set<std::string_view> table;
    for (const auto& row : models::setting_rows()) {
        EXPECT_TRUE(table.insert(row.name).second) << row.name << " is in the table twice";
        // Compares two bools, so it fails both ways: for a listed name that has a page form, and
        // for an unlisted name without one.
        EXPECT_EQ(row.page.empty(), back_end_only.contains(row.name)) << row.name << ": \"" << row.page << "\"";
    }
}

TEST(SettingKeys, TheSettingsFileCarriesTheTablesCarriedRowsInTableOrder)
{
    std::vector<std::string_view> carried;
    for (const auto& row : models::setting_rows())
        if (row.carried)
            carried.push_back(row.name);
    std::vector<std::string_view> file;
    for (const auto& entry : settings::settings_file_entries())
        file.push_back(entry.name);
    EXPECT_EQ(file, carried);
    EXPECT_EQ(file.size(), 81u);
    using Type = settings::SettingKind::Type;
    // An integer range is stored as Int and a bool as Bool; the remaining kinds, such as choices,
    // templates and hotkeys, are all stored as Text.
    for (const auto& entry : settings::settings_file_entries()) {
        auto row = std::ranges::find(models::setting_rows(), entry.name, &models::SettingRow::name);
        bool is_int = entry.kind.type == Type::IntRange;
        bool is_bool = entry.kind.type == Type::Bool;
        EXPECT_EQ(row->type, is_int ? SettingType::Int : is_bool ? SettingType::Bool : SettingType::Text) << entry.name;
    }
}

TEST(SettingKeys, AReaderGetsTheStoredValueOfItsKindElseTheDefault)
{
    using Map = settings::SettingsMap;
    // Builds a map of one setting, with the map key and the setting's own name alike.
    auto row = [](const char* name, std::optional<std::string> text, std::optional<bool> flag, std::optional<std::int32_t> number) {
        return Map { { name, models::Setting { name, std::move(text), flag, number } } };
    };
    const Map none;
    // Bool, default true.
    EXPECT_TRUE(settings::read(none, setting::isHistoryEnabled));
    // The text "false" and the number 0 sit in the wrong columns for a bool, so neither is
    // converted and the default true is returned.
    EXPECT_TRUE(settings::read(row("isHistoryEnabled", "false", std::nullopt, 0), setting::isHistoryEnabled));
    EXPECT_FALSE(settings::read(row("isHistoryEnabled", std::nullopt, false, std::nullopt), setting::isHistoryEnabled));
    // Int, default 5000; a negative bound stays as stored.
    EXPECT_EQ(settings::read(none, setting::clipTextMaxLength), 5000);
    // Likewise the text "7" and the flag true do not count as an integer, which leaves 5000.
    EXPECT_EQ(settings::read(row("clipTextMaxLength", "7", true, std::nullopt), setting::clipTextMaxLength), 5000);
    EXPECT_EQ(settings::read(row("clipTextMaxLength", std::nullopt, std::nullopt, -1), setting::clipTextMaxLength), -1);
    // Int without a default.
    EXPECT_EQ(settings::read(none, setting::historyPreviewLineLimit), std::nullopt);
    EXPECT_EQ(settings::read(row("historyPreviewLineLimit", std::nullopt, std::nullopt, 4), setting::historyPreviewLineLimit), 4);
    // Text, default "months"; an empty stored text is a value.
    EXPECT_EQ(settings::read(none, setting::autoClearSettingsDurationType), "months");
    EXPECT_EQ(settings::read(row("autoClearSettingsDurationType", "", std::nullopt, std::nullopt), setting::autoClearSettingsDurationType), "");
    // Text without a default.
    EXPECT_EQ(settings::read(none, setting::globalTemplates), std::nullopt);
    EXPECT_EQ(settings::read(row("globalTemplates", "[]", std::nullopt, std::nullopt), setting::globalTemplates), "[]");
}
