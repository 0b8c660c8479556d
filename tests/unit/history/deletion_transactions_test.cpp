// The history trim and clears on large tables: one immediate transaction
// with the link metadata, the keep flags, and no link metadata left behind.
#include <gtest/gtest.h>

#include "db/row_cursor.hpp"
#include "schema/link_metadata_statements.hpp"
#include "services/history/deletion_transactions.hpp"
#include "services/history/history.hpp"
#include "unit/db_exec/database_fixture.hpp"

namespace corvanta::history_service {
namespace {

class HistoryClear : public db::testing::MigratedDatabase {
protected:
    History& history() { return *m_history; }
    std::int64_t orphaned_link_rows()
    {
        return count("SELECT COUNT(*) FROM link_metadata WHERE history_id NOT IN (SELECT history_id FROM clipboard_history)");
    }
    bool has(const std::string& id) { return count("SELECT COUNT(*) FROM clipboard_history WHERE history_id = '" + id + "'") == 1; }

private:
    // The trims run on the fixture's connection, not on the history's database.
    std::shared_ptr<History> m_history = History::create(std::make_shared<db::Database>());
};

TEST_F(HistoryClear, TrimDeletesTheOldestRowsThatAreNotKept)
{
    add_history(1'334, 100);
    auto trimmed = trim_history_in_transaction(history(), connection(), 100, {.pinned = true});
    ASSERT_TRUE(trimmed) << trimmed.error().message;
    // 14 pinned rows are kept and the newest 100 unpinned ones stay.
    EXPECT_EQ(trimmed->rows, 1'220u);
    EXPECT_TRUE(has("h1233"));
    EXPECT_FALSE(has("h1232"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 114);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history WHERE is_pinned"), 14);
    EXPECT_EQ(trim_history_in_transaction(history(), connection(), 100, {.pinned = true})->rows, 0u);
}

TEST_F(HistoryClear, AFailingDeleteLeavesEveryRow)
{
    add_history(1'234, 0, 10);
    ASSERT_TRUE(connection().exec_batch(
        "CREATE TRIGGER guard BEFORE DELETE ON clipboard_history WHEN OLD.history_id = 'h10' BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    auto trimmed = trim_history_in_transaction(history(), connection(), 0, {});
    ASSERT_FALSE(trimmed);
    EXPECT_EQ(trimmed.error().message, "kept");
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 1'234);
    // The link metadata went in the same transaction: it is back too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM link_metadata"), 124);
    EXPECT_EQ(connection().transaction_state(), db::TransactionState::Idle);
}

TEST_F(HistoryClear, DateClearOnFortyThousandRowsKeepsStarredAndLeavesNoOrphans)
{
    add_history(41'000, 0, 7);
    ASSERT_TRUE(connection().exec_batch("UPDATE clipboard_history SET is_favorite = 1 WHERE rowid % 1000 = 0"));
    auto cutoff = 1'700'000'000'000 + 40'500; // rows h0 … h40499 are older
    auto deleted = delete_matching_history_in_transaction(history(), connection(), schema::history_older_than(cutoff), {.starred = true});
    ASSERT_TRUE(deleted) << deleted.error().message;
    EXPECT_EQ(deleted->rows, 40'500u - 40u);
    EXPECT_TRUE(deleted->upkeep);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 500 + 40);
    EXPECT_EQ(orphaned_link_rows(), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM link_metadata"), 0);
    // The indexes dropped for the sweep are back, as they were.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_schema WHERE name IN ('idx_image_hash', 'idx_value_hash')"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history INDEXED BY idx_value_hash WHERE value_hash IS NULL"), 540);
}

// Past half but short of three quarters: deleted in place, with the indexes
// built again from the rows left.
TEST_F(HistoryClear, DateClearOfMoreThanHalfKeepsTheRestIndexed)
{
    add_history(12'000, 0, 10);
    auto deleted = delete_matching_history_in_transaction(history(), connection(), schema::history_older_than(1'700'000'000'000 + 7'000), {});
    ASSERT_TRUE(deleted) << deleted.error().message;
    EXPECT_EQ(deleted->rows, 7'000u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 5'000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM link_metadata"), 500);
    EXPECT_EQ(orphaned_link_rows(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history INDEXED BY idx_value_hash WHERE value_hash IS NULL"), 5'000);
    EXPECT_TRUE(has("h7000"));
    EXPECT_FALSE(has("h6999"));
}

TEST_F(HistoryClear, ClearAllKeepingPinnedOnFortyThousandRows)
{
    add_history(41'000, 1'000, 5);
    auto deleted = delete_unkept_history_in_transaction(history(), connection(), {.pinned = true});
    ASSERT_TRUE(deleted) << deleted.error().message;
    EXPECT_EQ(deleted->rows, 41'000u - 41u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 41);
    EXPECT_EQ(orphaned_link_rows(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM link_metadata"), 41); // every 1000th row is also every 5th
}

TEST_F(HistoryClear, RecentClearKeepsTheRowAtTheCutoffAndNullFlagsCountAsUnset)
{
    add_history(10);
    ASSERT_TRUE(connection().exec_batch("UPDATE clipboard_history SET is_pinned = NULL WHERE history_id = 'h9'; "
                                        "UPDATE clipboard_history SET is_pinned = 1 WHERE history_id = 'h8'"));
    auto deleted = delete_matching_history_in_transaction(history(), connection(), schema::history_newer_than(1'700'000'000'005), {.pinned = true});
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->rows, 3u);
    for (auto gone : { "h6", "h7", "h9" })
        EXPECT_FALSE(has(gone)) << gone;
    for (auto kept : { "h5", "h8" })
        EXPECT_TRUE(has(kept)) << kept;
}

// Ids beyond SQLite's limit of bound values in one statement.
TEST_F(HistoryClear, DeletionByIdsTakesAnyNumberOfIdsAndTheirLinkMetadata)
{
    add_history(40'000, 0, 4);
    std::vector<std::string> ids;
    for (int index = 0; index < 40'000; index += 2)
        ids.push_back("h" + std::to_string(index));
    ids.push_back("not there");
    auto deleted = delete_history_by_ids_in_transaction(history(), connection(), ids);
    ASSERT_TRUE(deleted) << deleted.error().message;
    EXPECT_EQ(deleted->rows, 20'000u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 20'000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM link_metadata"), 0);
}

}
}
