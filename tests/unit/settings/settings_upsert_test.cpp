// The settings write: each setting updated or inserted in one immediate
// transaction, all or nothing, with the real cause when SQLite ended the
// transaction itself.
#include <gtest/gtest.h>

#include "db/row_cursor.hpp"
#include "schema/settings_statements.hpp"
#include "services/settings/settings_upsert.hpp"
#include "unit/db_exec/database_fixture.hpp"

namespace corvanta::settings {
namespace {

using db::TransactionState;

// gtest builds a new fixture object for each test, so the triggers created below stay out of the
// other tests as long as each object has its own database.
class SettingsUpsert : public db::testing::MigratedDatabase {
protected:
    // Reads the whole table again and returns a copy of the first row with this name, so the
    // checks see what is stored and not just what the upsert reported. No such row gives nullopt;
    // a failed load throws from value().
    std::optional<models::Setting> setting(const std::string& name)
    {
        auto rows = db::load_rows(connection(), schema::select_all_settings_stmt()).value();
        for (auto& row : rows) {
            if (row.name == name)
                return row;
        }
        return std::nullopt;
    }
};

TEST_F(SettingsUpsert, SettingsAreUpdatedOrInserted)
{
    std::vector<models::Setting> settings = {
        {"historyLimit", std::nullopt, std::nullopt, 500},            // no row yet: inserted
        {"isFirstRun", std::nullopt, std::nullopt, 3},                // a boolean row: its flag becomes NULL
        {"historyLimit", std::nullopt, std::nullopt, 600},            // the last write of a name wins
        {"isHistoryAutoTrimOnCaputureEnabled", std::nullopt, true, std::nullopt},
    };
    ASSERT_TRUE(upsert_settings_in_transaction(connection(), settings));
    EXPECT_EQ(setting("historyLimit")->value_int, 600);
    auto first_run = setting("isFirstRun").value();
    EXPECT_EQ(first_run.value_bool, std::nullopt);
    EXPECT_EQ(first_run.value_int, 3);
    EXPECT_EQ(setting("isHistoryAutoTrimOnCaputureEnabled")->value_bool, true);
    // An empty list is a success, and the state check after it shows that it leaves no transaction
    // open.
    EXPECT_TRUE(upsert_settings_in_transaction(connection(), {}));
    EXPECT_EQ(connection().transaction_state(), TransactionState::Idle);
}

TEST_F(SettingsUpsert, AFailureInTheMiddleLeavesNothingWritten)
{
    // The trigger fires only for the name 'boom', so the two settings before it are written first.
    // RAISE(ABORT) undoes just the failing statement and keeps the transaction open, so those two
    // disappear only if the upsert rolls back itself.
    ASSERT_TRUE(connection().exec_batch(
        "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.name = 'boom' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    std::vector<models::Setting> settings = {
        {"isFirstRun", std::nullopt, false, std::nullopt}, {"fresh", "x", std::nullopt, std::nullopt}, {"boom", "y", std::nullopt, std::nullopt}};
    auto written = upsert_settings_in_transaction(connection(), settings);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, "refused");
    // The list wrote false here; reading true shows that the update was undone, as the missing
    // "fresh" row shows for the insert.
    EXPECT_EQ(setting("isFirstRun")->value_bool, true);
    EXPECT_FALSE(setting("fresh"));
    EXPECT_EQ(connection().transaction_state(), TransactionState::Idle);
    EXPECT_FALSE(connection().in_transaction());
}

TEST_F(SettingsUpsert, TheRealCauseSurvivesWhenSqliteAlreadyRolledBack)
{
    // RAISE(ROLLBACK) ends the transaction inside SQLite; a ROLLBACK sent
    // afterwards would only report that no transaction is active.
    ASSERT_TRUE(connection().exec_batch(
        "CREATE TRIGGER stop BEFORE INSERT ON settings WHEN NEW.name = 'stop' BEGIN SELECT RAISE(ROLLBACK, 'stopped'); END"));
    std::vector<models::Setting> settings = {{"first", "x", std::nullopt, std::nullopt}, {"stop", "y", std::nullopt, std::nullopt}};
    auto written = upsert_settings_in_transaction(connection(), settings);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, "stopped");
    EXPECT_FALSE(setting("first"));
    EXPECT_EQ(connection().transaction_state(), TransactionState::Idle);
    // "after" does not match the trigger, so this write must succeed. It would fail if the
    // connection still had a transaction open, because SQLite refuses a BEGIN inside another one.
    EXPECT_TRUE(upsert_settings_in_transaction(connection(), std::vector<models::Setting>{{"after", "z", std::nullopt, std::nullopt}}));
}

}
}
