// The history trim and clears on large tables: chunked deletes in one
// immediate transaction, the keep flags, and no link metadata left behind.
#include <gtest/gtest.h>

#include "database_fixture.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction_history.hpp"
#include "schema/link_metadata_statements.hpp"

namespace corvanta::db {
namespace {

// The delete functions under test return the rows they removed and leave link rows to the caller.
// These helpers do that second step and check its result.
class HistoryClear : public testing::MigratedDatabase {
protected:
    template<typename Row>
    void remove_link_metadata(const std::vector<Row>& rows)
    {
        std::vector<std::string> ids;
        for (const auto& row : rows) {
            // A row type without history_id compiles too, but then the list stays empty and no
            // link rows are deleted.
            if constexpr (requires { row.history_id; })
                ids.push_back(row.history_id);
        }
        ASSERT_TRUE(db::execute_in_chunks(connection(), ids, schema::delete_link_metadata_by_history_ids_stmt));
    }

    std::int64_t orphaned_link_rows()
    {
        // Counts link rows whose history row is gone; zero means the cleanup reached every deleted
        // id.
        return count("SELECT COUNT(*) FROM link_metadata WHERE history_id NOT IN (SELECT history_id FROM clipboard_history)");
    }
};

TEST_F(HistoryClear, TrimDeletesInChunksOfFiveHundred)
{
    // Pinned rows are h0, h100 and so on up to h1300, 14 in all, which leaves 1,320 unpinned.
    // Keeping the newest 100 of those leaves 1,220 to delete.
    add_history(1'334, 100);
    auto prepared = connection().prepared_count();
    auto trimmed = trim_history_in_transaction(connection(), 100, {.pinned = true});
    ASSERT_TRUE(trimmed) << trimmed.error().message;
    // One candidate read, then three deletes of 500, 500 and 220 ids.
    EXPECT_EQ(connection().prepared_count() - prepared, 4u);
    // 14 pinned rows are kept and the newest 100 unpinned ones stay.
    EXPECT_EQ(trimmed->size(), 1'220u);
    // Candidates are listed newest first. h1333 down to h1233 are 101 rows, but h1300 is pinned,
    // so exactly 100 count as kept and h1232 is the first to go.
    EXPECT_EQ(trimmed->front().history_id, "h1232");
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 114);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history WHERE is_pinned"), 14);
}

TEST_F(HistoryClear, AFailingChunkRestoresTheChunksBeforeIt)
{
    // Deleting newest first puts h10 in the third chunk, h233 to h0, so two chunks of 500 are
    // already gone when the trigger fires.
    add_history(1'234);
    ASSERT_TRUE(connection().exec_batch(
        "CREATE TRIGGER guard BEFORE DELETE ON clipboard_history WHEN OLD.history_id = 'h10' BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    auto trimmed = trim_history_in_transaction(connection(), 0, {});
    ASSERT_FALSE(trimmed);
    EXPECT_EQ(trimmed.error().message, "kept");
    // ABORT undoes only the failing statement. The full count shows that the two earlier deletes
    // were rolled back with the transaction.
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 1'234);
    EXPECT_EQ(connection().transaction_state(), TransactionState::Idle);
}

TEST_F(HistoryClear, DateClearOnFortyThousandRowsKeepsStarredAndLeavesNoOrphans)
{
    add_history(41'000, 0, 7);
    // 40 of the starred rows are older than the cutoff. They stay along with the 500 newer rows,
    // so 540 rows remain.
    ASSERT_TRUE(connection().exec_batch("UPDATE clipboard_history SET is_favorite = 1 WHERE rowid % 1000 = 0"));
    auto cutoff = 1'700'000'000'000 + 40'500; // rows h0 … h40499 are older
    auto deleted = delete_matching_history_in_transaction(connection(), schema::history_older_than(cutoff), {.starred = true});
    ASSERT_TRUE(deleted) << deleted.error().message;
    EXPECT_EQ(deleted->size(), 40'500u - 40u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 500 + 40);
    remove_link_metadata(*deleted);
    EXPECT_EQ(orphaned_link_rows(), 0);
    // Guards against a cleanup that empties the whole table, which would also leave no orphans.
    EXPECT_GT(count("SELECT COUNT(*) FROM link_metadata"), 0);
}

TEST_F(HistoryClear, ClearAllKeepingPinnedOnFortyThousandRows)
{
    // Pinned rows are h0, h1000 and so on up to h40000, 41 in all. No cutoff applies here, so
    // everything else is deleted.
    add_history(41'000, 1'000, 5);
    auto deleted = delete_unkept_history_in_transaction(connection(), {.pinned = true});
    ASSERT_TRUE(deleted) << deleted.error().message;
    EXPECT_EQ(deleted->size(), 41'000u - 41u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 41);
    remove_link_metadata(*deleted);
    EXPECT_EQ(orphaned_link_rows(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM link_metadata"), 41); // every 1000th row is also every 5th
}

TEST_F(HistoryClear, RecentClearKeepsTheRowAtTheCutoffAndNullFlagsCountAsUnset)
{
    add_history(10);
    ASSERT_TRUE(connection().exec_batch("UPDATE clipboard_history SET is_pinned = NULL WHERE history_id = 'h9'; "
                                        "UPDATE clipboard_history SET is_pinned = 1 WHERE history_id = 'h8'"));
    // The comparison is strict: h5 sits exactly at the cutoff and stays. Of h6 to h9, h8 is pinned
    // and stays, while h9 goes because its NULL flag counts as not pinned. A plain test for zero
    // would have skipped it.
    auto deleted = delete_matching_history_in_transaction(connection(), schema::history_newer_than(1'700'000'000'005), {.pinned = true});
    ASSERT_TRUE(deleted);
    std::vector<std::string> ids;
    for (const auto& row : *deleted)
        ids.push_back(row.history_id);
    // Only the set of deleted rows matters here, so the ids are sorted before comparing.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"h6", "h7", "h9"}));
}

}
}
