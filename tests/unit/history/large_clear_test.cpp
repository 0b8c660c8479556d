// Clears too large to go row by row: the search index, the page log and the
// indexes come out sound, the deleted text does not stay in the file, and a
// kill at any moment leaves the history as it was.
#include "unit/history/history_fixture.hpp"

#include "services/history/deletion_transactions.hpp"
#include "services/history/changes.hpp"
#include "services/history/listing.hpp"

#include <fstream>
#include <iterator>
#include <thread>

namespace corvanta::history_service {
namespace {

using namespace std::chrono_literals;
using testing::status_text;

// Starts each test with enough old entries for a bulk clear, plus ten new ones that a clear by age
// must keep. unsound gathers the checks on the search index, page log and table indexes, so tests
// can run them after a clear, after upkeep and after a kill.
class LargeClear : public testing::HistoryDatabase {
protected:
    // 500 above bulk_delete_rows, so removing the old entries is large enough for the bulk path.
    static constexpr int old_rows = static_cast<int>(bulk_delete_rows) + 500;

    void SetUp() override
    {
        HistoryDatabase::SetUp();
        // The old entries start an hour back and run forward one millisecond each. The ten-minute
        // cutoff used below lies 3,000,000 ms after that start, so they stay older than it as long
        // as there are no more than 3,000,000 of them.
        insert_entries("old", old_rows, now_ms() - 3'600'000);
        insert_entries("new", 10, now_ms() - 1'000);
        // Every 100th old entry is a link with its metadata.
        exec("UPDATE clipboard_history SET is_link = 1 WHERE history_id LIKE 'old%00';"
             "INSERT INTO link_metadata (metadata_id, history_id) SELECT 'm' || history_id, history_id FROM clipboard_history WHERE is_link = 1;");
        // Kept so that a test can tell whether a killed clear lost any link metadata. The pattern
        // needs two final zeros, so old100 is a link but old0 is not.
        m_links = count("SELECT count(*) FROM link_metadata");
    }

    // Why the search index, the page log or the indexes are not sound; empty when they are.
    std::string unsound()
    {
        // A special insert of SQLite's full-text search that checks the index and stores no row. A
        // damaged index makes the statement fail, which exec reports as a test failure, not
        // through the returned text.
        exec("INSERT INTO clipboard_history_text (clipboard_history_text) VALUES ('integrity-check')");
        // The contents are compared only when the index is marked complete. The sum counts entries
        // whose indexed text is missing or different, plus index rows with no entry; IS NOT also
        // compares nulls.
        if (count("SELECT count(*) FROM clipboard_history_text_state WHERE complete = 1") == 1
            && count("SELECT (SELECT count(*) FROM clipboard_history h LEFT JOIN clipboard_history_text t ON t.rowid = h.rowid"
                     " WHERE t.value IS NOT h.value) + (SELECT count(*) FROM clipboard_history_text"
                     " WHERE rowid NOT IN (SELECT rowid FROM clipboard_history))") != 0)
            return "the search index disagrees with the history";
        // With an empty change log the subquery is null and equals nothing, so that is reported
        // too.
        if (count("SELECT count(*) FROM clipboard_history_page_stamp s WHERE s.stamp = (SELECT stamp_after FROM"
                  " clipboard_history_page_changes ORDER BY change_id DESC LIMIT 1)") != 1)
            return "the page stamp is not the last logged change's";
        // Indexes SQLite creates by itself have no SQL text and are left out. The 6 must change
        // when an index of this table is added or removed.
        if (count("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'clipboard_history' AND sql IS NOT NULL") != 6)
            return "an index of the history is missing";
        if (count("SELECT count(*) FROM pragma_integrity_check WHERE integrity_check != 'ok'") != 0)
            return "the database fails its integrity check";
        return "";
    }

    void wait_for_upkeep()
    {
        // Waits until the wipe table has no rows, for about 20 seconds at most (1000 tries of 20
        // ms). Running out of tries is not a failure here; the checks that follow would show it.
        for (int tries = 0; tries < 1000 && count("SELECT count(*) FROM sqlite_schema WHERE name = 'history_free_page_wipe'"
                                                   " AND EXISTS (SELECT 1 FROM history_free_page_wipe)") != 0; ++tries)
            std::this_thread::sleep_for(20ms);
    }

    std::string database_file_bytes()
    {
        // Moves the write-ahead log into the main file first, since the bytes are read from that
        // file alone. They include free pages, where deleted text could remain.
        exec("PRAGMA wal_checkpoint(TRUNCATE)");
        std::ifstream file(storage::get_db_path(), std::ios::binary);
        return { std::istreambuf_iterator<char>(file), {} };
    }

    std::int64_t m_links = 0;
};

TEST_F(LargeClear, LeavesIndexAndPageLogSoundAndNoDeletedTextInTheFile)
{
    EXPECT_EQ(delete_histories_older_than(history(), 600'000ms, {}).value(), "Successfully deleted " + std::to_string(old_rows) + " items");
    EXPECT_EQ(count("SELECT count(*) FROM clipboard_history"), 10);
    EXPECT_EQ(count("SELECT count(*) FROM link_metadata"), 0);
    EXPECT_EQ(unsound(), "");
    auto found = find_clipboard_histories_by_value_or_filters(database(), "value of new", {}, {}, {}, 100, {});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 10u);
    // The freed pages are wiped after the clear has returned, so the file is searched only once
    // that is done. The index is then checked again, as upkeep has run since the last check.
    wait_for_upkeep();
    EXPECT_EQ(database_file_bytes().find("value of old"), std::string::npos);
    EXPECT_EQ(unsound(), "");
}

// Kills inside the clears' transactions, at each step between their
// statements: every row, link and index entry is still there.
TEST_F(LargeClear, AKillAnywhereLeavesTheHistoryAsItWas)
{
    struct Case {
        const char* point;
        std::function<void()> clear;
    };
    // The first case deletes just three entries, one of them a link; the others clear enough to
    // reach the bulk steps.
    const Case cases[] = {
        { "history.link_metadata_deleted", [&] { (void)delete_clipboard_history_by_ids(history(), { "old1", "old100", "new1" }); } },
        { "history.link_metadata_deleted", [&] { (void)delete_all_clipboard_histories(history(), {}); } },
        { "history.bulk_dropped", [&] { (void)delete_all_clipboard_histories(history(), {}); } },
        { "history.bulk_deleted", [&] { (void)delete_all_clipboard_histories(history(), {}); } },
        { "history.bulk_dropped", [&] { (void)delete_histories_older_than(history(), 600'000ms, {}); } },
        { "history.bulk_deleted", [&] { (void)delete_histories_older_than(history(), 600'000ms, { true, true }); } },
    };
    for (const auto& test : cases) {
        // The child dies before its transaction commits, so the parent finds the data unchanged
        // and the next case needs no new rows.
        kill_at(test.point, test.clear);
        EXPECT_EQ(count("SELECT count(*) FROM clipboard_history"), old_rows + 10) << test.point;
        EXPECT_EQ(count("SELECT count(*) FROM link_metadata"), m_links) << test.point;
        EXPECT_EQ(unsound(), "") << test.point;
    }
    // Clears once without a kill, to show that the database still works after all the killed
    // attempts.
    EXPECT_EQ(status_text(delete_all_clipboard_histories(history(), {})), "ok");
    EXPECT_EQ(count("SELECT count(*) FROM clipboard_history"), 0);
    EXPECT_EQ(unsound(), "");
}

}
}
