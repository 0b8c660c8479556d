#include "data_folder_fixture.hpp"
#include "models/setting_keys.hpp"
#include "services/settings/setting_values.hpp"
#include "services/settings/settings_file.hpp"

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace corvanta;
using models::SettingType;
namespace setting = models::setting;

namespace {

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
std::vector<std::string> stored_rows_in_order()
{
    auto connection = db::get_db_connection();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection->handle(), "SELECT name, value_text, value_bool, value_int FROM settings ORDER BY rowid", -1,
        &statement, nullptr);
    std::vector<std::string> rows;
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

std::string shown_row(const models::Setting& row)
{
    auto text = row.value_text ? *row.value_text : "NULL";
    auto flag = row.value_bool ? std::to_string(int(*row.value_bool)) : "NULL";
    auto number = row.value_int ? std::to_string(*row.value_int) : "NULL";
    return row.name + " | " + text + " | " + flag + " | " + number;
}

// The front end's setting keys and kinds, read from its key table. Every line
// of the two key groups must be understood, so a new form of entry fails here
// instead of silently dropping out of the comparison.
std::map<std::string, SettingType> front_end_keys()
{
    std::ifstream file(CORVANTA_UI_SETTING_KEYS);
    std::stringstream whole;
    whole << file.rdbuf();
    std::string text = whole.str();
    const std::regex entry(R"re(^  (\w+): (?:(bool|int|nullableInt|text|nullableText|list)\(|\{ kind: "(json)")[^\n]*,$)re");
    const std::map<std::string, SettingType> kinds = { { "bool", SettingType::Bool }, { "int", SettingType::Int },
        { "nullableInt", SettingType::Int }, { "text", SettingType::Text }, { "nullableText", SettingType::Text },
        { "list", SettingType::Text }, { "json", SettingType::Text } };
    std::map<std::string, SettingType> keys;
    for (const char* group : { "export const GENERIC_SPECS = {\n", "export const OWN_SPECS = {\n" }) {
        auto start = text.find(group);
        EXPECT_NE(start, std::string::npos) << group;
        if (start == std::string::npos)
            continue;
        start += std::string_view(group).size();
        std::istringstream lines(text.substr(start, text.find("\n};", start) - start));
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (line.empty() || line.starts_with("  //"))
                continue;
            if (!std::regex_match(line, match, entry)) {
                ADD_FAILURE() << "a key line the test does not read: " << line;
                continue;
            }
            keys[match[1]] = kinds.at(match[2].matched ? match[2].str() : match[3].str());
        }
    }
    return keys;
}

}

using SettingKeysTest = corvanta::testing::DataFolderFixture;

TEST_F(SettingKeysTest, AFreshDatabaseStartsWithTheTablesFirstRunRowsInOrder)
{
    std::vector<std::string> expected;
    for (const auto& row : models::first_run_settings())
        expected.push_back(shown_row(row));
    EXPECT_EQ(expected.size(), 37u);
    EXPECT_EQ(stored_rows_in_order(), expected);
}

TEST(SettingKeys, TheFrontEndKnowsEverySettingUnderTheSameKind)
{
    // Settings only the back end reads or writes.
    const std::set<std::string> back_end_only = { "hotKeysShowHideMainAppWindow", "hotKeysShowHideQuickPasteWindow",
        "isSplitView", "lastOpenWindows" };
    auto page = front_end_keys();
    ASSERT_GT(page.size(), 80u);
    std::set<std::string> table;
    for (const auto& row : models::setting_rows()) {
        std::string name(row.name);
        EXPECT_TRUE(table.insert(name).second) << name << " is in the table twice";
        if (back_end_only.contains(name)) {
            EXPECT_FALSE(page.contains(name)) << name << " is in the front end's table now";
            continue;
        }
        auto found = page.find(name);
        if (found == page.end())
            ADD_FAILURE() << name << " is not among the front end's keys";
        else
            EXPECT_EQ(found->second, row.type) << name;
    }
    for (const auto& [name, kind] : page)
        EXPECT_TRUE(table.contains(name)) << name << " (front end) is not in the settings table";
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
    auto row = [](const char* name, std::optional<std::string> text, std::optional<bool> flag, std::optional<std::int32_t> number) {
        return Map { { name, models::Setting { name, std::move(text), flag, number } } };
    };
    const Map none;
    // Bool, default true.
    EXPECT_TRUE(settings::read(none, setting::isHistoryEnabled));
    EXPECT_TRUE(settings::read(row("isHistoryEnabled", "false", std::nullopt, 0), setting::isHistoryEnabled));
    EXPECT_FALSE(settings::read(row("isHistoryEnabled", std::nullopt, false, std::nullopt), setting::isHistoryEnabled));
    // Int, default 5000; a negative bound stays as stored.
    EXPECT_EQ(settings::read(none, setting::clipTextMaxLength), 5000);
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
