/*
 * Exercises checking, importing and exporting a settings file against a real store and database.
 * Each test starts with an empty settings table, stores the rows it needs, then either writes a
 * settings file by hand or lets fake dialogs answer the save request. Results are judged by the
 * returned value or message and also by the rows or files left behind, since a refused import or
 * export must leave nothing half done.
 */
#include "data_folder_fixture.hpp"
#include "platform/fake/fake_dialogs.hpp"
#include "services/settings/settings_export.hpp"

#include <ctime>

namespace corvanta::settings {
namespace {

using nlohmann::json;

// The braces fill name, text, bool and integer in that order, so each helper sets just the one
// value that belongs to its kind.
models::Setting bool_setting(std::string name, std::optional<bool> value) { return { std::move(name), {}, value, {} }; }
models::Setting int_setting(std::string name, std::int32_t value) { return { std::move(name), {}, {}, value }; }
models::Setting text_setting(std::string name, std::string text) { return { std::move(name), std::move(text), {}, {} }; }

class SettingsExportTest : public testing::DataFolderFixture {
protected:
    void SetUp() override
    {
        // The base has to run first, because the next lines use its database. The first-run rows
        // are then deleted so that row counts start from zero, and the store begins with an empty
        // map to match the emptied table.
        DataFolderFixture::SetUp();
        exec("DELETE FROM settings");
        m_store = std::make_shared<AppSettings>(m_database, SettingsMap {});
    }

    // A failed ASSERT leaves this helper but not the calling test, which carries on after
    // recording the failure.
    void store(std::vector<models::Setting> settings) { ASSERT_TRUE(m_store->upsert_setting(settings)); }

    // Pastes both arguments in as raw JSON, so a caller controls their exact text. The counter
    // gives each call its own file name, so the files of one test do not overwrite each other.
    std::filesystem::path write_file(const std::string& settings_json, const std::string& page = "null")
    {
        auto path = m_files.path() / ("file" + std::to_string(++m_written) + ".json");
        testing::write_file(path, R"({"format":"corvanta-settings","version":1,"appVersion":"1","settings":)" + settings_json
                + R"(,"page":)" + page + "}");
        return path;
    }

    std::shared_ptr<AppSettings> m_store;
    testing::TempDir m_files;
    int m_written = 0;
};

TEST_F(SettingsExportTest, CheckReportsHistoryRetentionChanges)
{
    store({ bool_setting("isHistoryLimitEnabled", false), int_setting("historyLimit", 500),
        bool_setting("isAutoClearSettingsEnabled", true), text_setting("autoClearSettingsDurationType", "days"),
        int_setting("autoClearSettingsDuration", 3), bool_setting("isKeepStarredOnClearEnabled", false) });
    struct Case {
        const char* settings;
        bool changed;
    };
    // Each case is compared with the rows stored above: limit off at 500, clearing on after 3
    // days, starred clips not kept. Only rules in force count. A new limit of 900 or 200 changes
    // nothing while the limit is off, and switching clearing off is not reported either. Going
    // from days to weeks is reported, as is changing the keep rule while clearing is on, or
    // switching the limit on at the same 500.
    const Case cases[] = {
        { R"({"isHistoryLimitEnabled":true})", true },
        { R"({"historyLimit":900})", false }, // the limit stays off; the clearing rule is unchanged
        { R"({"isHistoryLimitEnabled":false,"historyLimit":500,"isAutoClearSettingsEnabled":true,
              "autoClearSettingsDurationType":"days","autoClearSettingsDuration":3,"isKeepStarredOnClearEnabled":false})", false },
        { R"({"isAutoClearSettingsEnabled":false})", false },
        { R"({"autoClearSettingsDurationType":"weeks"})", true },
        { R"({"isKeepStarredOnClearEnabled":true})", true },
        { R"({"isAutoClearSettingsEnabled":false,"historyLimit":200})", false },
        { R"({"isAutoClearSettingsEnabled":false,"isHistoryLimitEnabled":true,"historyLimit":500})", true },
    };
    for (const auto& c : cases) {
        auto answer = check_settings_file(write_file(c.settings), m_store);
        ASSERT_TRUE(answer) << answer.error().message;
        EXPECT_EQ(*answer, c.changed) << c.settings;
    }
    // Checking must leave the store alone, so neither the 900 nor the "weeks" from the cases may
    // show up as a row.
    EXPECT_EQ(count("SELECT count(*) FROM settings WHERE value_int = 900 OR value_text = 'weeks'"), 0);
}

// The keep rule matters here through the history limit alone, as no clearing rule is stored.
// Repeating the stored value is no change.
TEST_F(SettingsExportTest, LimitKeptOnReportsAChangedKeepRule)
{
    store({ bool_setting("isHistoryLimitEnabled", true), bool_setting("isKeepStarredOnClearEnabled", false) });
    EXPECT_TRUE(*check_settings_file(write_file(R"({"isKeepStarredOnClearEnabled":true})"), m_store));
    EXPECT_FALSE(*check_settings_file(write_file(R"({"isKeepStarredOnClearEnabled":false})"), m_store));
}

TEST_F(SettingsExportTest, ImportWritesAllOrNothing)
{
    store({ text_setting("autoMaskWordsList", "secret"), int_setting("historyLimit", 300) });
    // The limit of 800 would fit, but a number is no language text. One wrong value refuses the
    // whole file, so the stored 300 must survive.
    auto rejected = import_settings(write_file(R"({"historyLimit":800,"userSelectedLanguage":7})"), m_store);
    EXPECT_EQ(rejected.error().message, "Wrong value: userSelectedLanguage");
    EXPECT_EQ(m_store->get_setting("historyLimit")->value_int, 300);

    auto page = import_settings(write_file(R"({"historyLimit":800,"autoMaskWordsList":null,"clipNotesMaxWidth":null,
        "isHistoryPanelVisibleOnly":true,"isAppLocked":true})", R"({"theme":"light"})"), m_store);
    ASSERT_TRUE(page) << page.error().message;
    EXPECT_EQ(*page, (json { { "theme", "light" } }));
    EXPECT_EQ(m_store->get_setting("historyLimit")->value_int, 800);
    // Null for a setting that is held keeps its row and empties the value. Null for one that is
    // not held, clipNotesMaxWidth, adds no row, and isAppLocked is not carried by the file at all.
    EXPECT_EQ(count("SELECT count(*) FROM settings WHERE name = 'autoMaskWordsList' AND value_text IS NULL"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM settings WHERE name IN ('clipNotesMaxWidth', 'isAppLocked')"), 0);
    // The file does not mention isSplitView: importing a panel as the only visible one turns the
    // split view off with it.
    EXPECT_EQ(m_store->get_setting("isSplitView")->value_bool, false);
}

TEST_F(SettingsExportTest, ImportOfNoCarriedSettingAnswersThePageAndWritesNothing)
{
    auto page = import_settings(write_file(R"({"isAppLocked":true})", "[1,2]"), m_store);
    ASSERT_TRUE(page);
    // The page part is handed back as it was read, whatever its JSON form; here it is an array.
    EXPECT_EQ(*page, json::parse("[1,2]"));
    EXPECT_EQ(count("SELECT count(*) FROM settings"), 0);
    EXPECT_EQ(import_settings((m_files / "missing.json").string(), m_store).error().message, "No such file or directory (os error 2)");
}

TEST_F(SettingsExportTest, ExportWritesTheFileTheUserPicks)
{
    store({ int_setting("historyLimit", 300) });
    platform::FakeDialogs dialogs;
    auto target = m_files / "picked.json";
    // The answer has to be set before the export asks for a place to save.
    dialogs.answer_save_with(target);
    auto written = export_settings_with(dialogs, *m_store, json { { "fontSize", 12 } }, "0.8.0", std::chrono::system_clock::now());
    ASSERT_TRUE(written) << written.error().message;
    EXPECT_TRUE(*written);
    auto expected = build_settings_file(*m_store->settings_snapshot(), json { { "fontSize", 12 } }, "0.8.0");
    EXPECT_EQ(testing::read_file(target), *expected);
    ASSERT_EQ(dialogs.save_requests().size(), 1u);
    // Only the prefix is compared, because the rest of the name depends on the current date.
    EXPECT_TRUE(dialogs.save_requests()[0].proposed_name.starts_with("corvanta-settings-"));
}

TEST_F(SettingsExportTest, ExportFailuresWriteNoFile)
{
    platform::FakeDialogs dialogs;
    auto target = m_files / "picked.json";
    auto now = std::chrono::system_clock::now();
    // No answer has been prepared yet, which the fake treats as a cancelled dialog: the result is
    // false, not an error.
    EXPECT_EQ(export_settings_with(dialogs, *m_store, nullptr, "1", now), false); // cancelled

    dialogs.drop_saves();
    EXPECT_EQ(export_settings_with(dialogs, *m_store, nullptr, "1", now).error().message, "receiving on a closed channel");
    dialogs.answer_save_with(target);
    dialogs.drop_main_work(true);
    EXPECT_EQ(export_settings_with(dialogs, *m_store, nullptr, "1", now).error().message, "receiving on a closed channel");
    dialogs.drop_main_work(false);
    // The dialog works again from here, so the stored value that fits none of the choices becomes
    // the cause of the failure.
    store({ text_setting("deleteConfirmation", "always") });
    EXPECT_EQ(export_settings_with(dialogs, *m_store, nullptr, "1", now).error().message, "Wrong value: deleteConfirmation");
    // The unfitting value is still stored, yet the dialog's own error is the one reported.
    dialogs.fail_with("the event loop has stopped");
    EXPECT_EQ(export_settings_with(dialogs, *m_store, nullptr, "1", now).error().message, "the event loop has stopped");
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(SettingsFileNameTest, ProposesTheLocalDate)
{
    std::tm local {};
    // std::tm counts years from 1900 and months from 0, so month 2 is March. A minute before
    // midnight tells local time from UTC: three hours behind UTC, the UTC date would already be 6
    // March. The -1 lets mktime work out daylight saving by itself.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_isdst = -1;
    auto at = std::chrono::system_clock::from_time_t(std::mktime(&local));
    EXPECT_EQ(settings_file_name(at), "corvanta-settings-2026-03-05.json");
}

}
}
