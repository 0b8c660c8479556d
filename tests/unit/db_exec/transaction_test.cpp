// The immediate transaction frame and the settings write: all or nothing,
// refusals, and the real cause when SQLite ended the transaction itself.
#include <gtest/gtest.h>

#include "database_fixture.hpp"
#include "db/row_cursor.hpp"
#include "db/settings_upsert.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"
#include "schema/settings_statements.hpp"

namespace corvanta::db {
namespace {

class Transactions : public testing::MigratedDatabase {
protected:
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

TEST_F(Transactions, SettingsAreUpdatedOrInserted)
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
    EXPECT_TRUE(upsert_settings_in_transaction(connection(), {}));
    EXPECT_EQ(connection().transaction_state(), TransactionState::Idle);
}

TEST_F(Transactions, AFailureInTheMiddleLeavesNothingWritten)
{
    ASSERT_TRUE(connection().exec_batch(
        "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.name = 'boom' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    std::vector<models::Setting> settings = {
        {"isFirstRun", std::nullopt, false, std::nullopt}, {"fresh", "x", std::nullopt, std::nullopt}, {"boom", "y", std::nullopt, std::nullopt}};
    auto written = upsert_settings_in_transaction(connection(), settings);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, "refused");
    EXPECT_EQ(setting("isFirstRun")->value_bool, true);
    EXPECT_FALSE(setting("fresh"));
    EXPECT_EQ(connection().transaction_state(), TransactionState::Idle);
    EXPECT_FALSE(connection().in_transaction());
}

TEST_F(Transactions, TheRealCauseSurvivesWhenSqliteAlreadyRolledBack)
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
    EXPECT_TRUE(upsert_settings_in_transaction(connection(), std::vector<models::Setting>{{"after", "z", std::nullopt, std::nullopt}}));
}

TEST_F(Transactions, RefusesToNestAndBlocksOtherWriters)
{
    ASSERT_TRUE(begin_frame(connection(), begin_immediate));
    auto nested = upsert_settings_in_transaction(connection(), {});
    ASSERT_FALSE(nested);
    EXPECT_EQ(nested.error().message, "Cannot perform this operation while a transaction is open");

    auto other = open_second();
    auto blocked = other->exec_batch("BEGIN IMMEDIATE");
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error().message, "database is locked");
    ASSERT_TRUE(commit_frame(connection()));
    EXPECT_EQ(connection().transaction_state(), TransactionState::Idle);
}

TEST_F(Transactions, MultiStatementWorkCommitsOrRollsBackAsAUnit)
{
    for (int index = 0; index < 3; ++index)
        ASSERT_TRUE(db::execute(connection(), schema::insert_clipboard_history_stmt(testing::history_entry("h" + std::to_string(index), index))));
    auto pin_all = [&](std::vector<std::string> ids) {
        return run_in_transaction(connection(), [&]() -> Status {
            for (std::size_t position = 0; position < ids.size(); ++position) {
                if (TRY(db::execute(connection(), schema::update_history_pin_stmt(true, std::int32_t(position + 1), ids[position]))) == 0)
                    return fail(ErrorKind::NotFound, "no entry " + ids[position]);
            }
            return {};
        });
    };
    auto failed = pin_all({"h0", "h1", "missing", "h2"});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "no entry missing");
    EXPECT_EQ(db::load_first(connection(), schema::select_max_history_pinned_order_stmt()).value(), 0);
    ASSERT_TRUE(pin_all({"h0", "h1", "h2"}));
    EXPECT_EQ(db::load_first(connection(), schema::select_max_history_pinned_order_stmt()).value(), 3);
}

}
}
