/*
 * Checks the operations that change existing history: field updates, pinning and its order,
 * deletions by id, flag or date, and the history limit. The tests insert rows through the fixture,
 * call the service and read the rows back. Many answers are compared as text through status_text,
 * where "ok" means success. Database failures are provoked by temporary triggers that abort a
 * statement; they are dropped again before the results are checked. Image entries also have a real
 * file on disk, because deletions must keep rows and files in step.
 */
#include "unit/history/history_fixture.hpp"

#include "services/history/changes.hpp"
#include "services/history/listing.hpp"

#include <fstream>

namespace corvanta::history_service {
namespace {

using testing::HistoryDatabase;
using testing::status_text;

class Changes : public HistoryDatabase {
protected:
    // The row is dereferenced unchecked, so the id must exist. An empty result means that the
    // stored order is NULL.
    std::optional<std::int32_t> order_of(const std::string& id) { return row(id)->pinned_order_number; }
    // Order and pin flag are set independently, so a test can make an unpinned row that still
    // carries an order number.
    void add_with_order(const std::string& id, std::optional<std::int32_t> order, bool pinned = true)
    {
        auto r = entry(id);
        r.pinned_order_number = order;
        r.is_pinned = pinned;
        insert(r);
    }
    // An image entry with its file under clipboard-images/<prefix>/.
    std::filesystem::path add_image(const std::string& id, std::int64_t at_ms)
    {
        // The folder is named after the first three characters of the id: "abcimage" goes to
        // abc/abcimage.png. File and stored path must follow the same scheme, or a deletion would
        // not find the file.
        auto file = images_dir() / id.substr(0, 3) / (id + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "png";
        auto r = entry(id, at_ms);
        r.is_image = true;
        r.image_path_full_res = "{{base_folder}}/clipboard-images/" + id.substr(0, 3) + "/" + id + ".png";
        insert(r);
        return file;
    }
};

TEST_F(Changes, UpdatesWriteOnlyPresentFieldsAndResetCode)
{
    auto r = entry("u");
    r.is_code = true;
    r.detected_language = "python";
    insert(r);
    models::UpdatedHistoryData reset;
    // Setting is_code to false is a reset: it clears the detected language and the title in the
    // same update is not written. With is_code true, further down, the title is kept.
    reset.is_code = false;
    reset.title = "ignored";
    EXPECT_EQ(status_text(update_clipboard_history_by_id(database(), "u", reset)), "ok");
    EXPECT_FALSE(row("u")->detected_language);
    EXPECT_FALSE(row("u")->title);
    models::UpdatedHistoryData title;
    title.is_code = true;
    title.title = "kept";
    EXPECT_EQ(status_text(update_clipboard_history_by_ids(database(), { "u" }, title)), "ok");
    EXPECT_EQ(row("u")->title, "kept");
    // An update without any field and one for an unknown id both answer "ok": changing no row is
    // not an error.
    EXPECT_EQ(status_text(update_clipboard_history_by_id(database(), "u", {})), "ok");
    EXPECT_EQ(status_text(update_clipboard_history_by_id(database(), "missing", title)), "ok");
}

TEST_F(Changes, UpdateAnswersADatabaseFailure)
{
    insert(entry("one"));
    // Aborts every update of the table, so the call reaches the database and fails there.
    exec("CREATE TRIGGER refuse_update BEFORE UPDATE ON clipboard_history BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    models::UpdatedHistoryData title;
    title.title = "new";
    auto answer = status_text(update_clipboard_history_by_id(database(), "one", title));
    exec("DROP TRIGGER refuse_update;");
    EXPECT_TRUE(answer.starts_with("Error updating clipboard history: ")) << answer;
}

TEST_F(Changes, PinsNumberAfterTheLargestInListOrder)
{
    // Not pinned, yet its 7 still counts as the largest number, so numbering starts at 8.
    add_with_order("old", 7, false);
    insert(entry("a"));
    insert(entry("b"));
    // Each id in the list uses up a number, even one without a row: a gets 8, "missing" takes 9
    // and b gets 10.
    EXPECT_EQ(status_text(update_pinned_clipboard_history_by_ids(database(), { "a", "missing", "b" }, true)), "ok");
    EXPECT_EQ(order_of("a"), 8);
    EXPECT_EQ(order_of("b"), 10);
    EXPECT_EQ(status_text(update_pinned_clipboard_history_by_ids(database(), { "a" }, false)), "ok");
    // Unpinning by id sets the order to NULL, whereas unpinning everything, below, sets it to 0.
    EXPECT_FALSE(order_of("a"));
    EXPECT_EQ(row("a")->is_pinned, false);
    EXPECT_EQ(status_text(unpin_all_clipboard_history_items(database())), "ok");
    EXPECT_EQ(order_of("b"), 0);
}

TEST_F(Changes, PinFailureLeavesNothingChanged)
{
    insert(entry("a"));
    insert(entry("b"));
    // Refuses only b, the second id, so that a's update has already run when the failure comes.
    // The checks then show that it was rolled back.
    exec("CREATE TRIGGER refuse_b BEFORE UPDATE ON clipboard_history WHEN NEW.history_id = 'b' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    auto answer = status_text(update_pinned_clipboard_history_by_ids(database(), { "a", "b" }, true));
    exec("DROP TRIGGER refuse_b;");
    EXPECT_TRUE(answer.starts_with("Error updating clipboard history pin status: ")) << answer;
    EXPECT_FALSE(row("a")->is_pinned.value_or(false));
    EXPECT_EQ(order_of("a").value_or(0), 0);
}

TEST_F(Changes, MovesSwapWithTheNeighbour)
{
    add_with_order("one", 1);
    add_with_order("two", 2);
    add_with_order("three", 3);
    add_with_order("five", 5);
    EXPECT_EQ(status_text(move_pinned_item_up_down(database(), "three", true, true)), "ok");
    EXPECT_EQ(order_of("three"), 2);
    EXPECT_EQ(order_of("two"), 3);
    // No entry has a number above 5, so nothing moves and the answer is still "ok". The same holds
    // for "one" at the other end, until "zero" is added.
    EXPECT_EQ(status_text(move_pinned_item_up_down(database(), "five", false, true)), "ok");
    EXPECT_EQ(order_of("five"), 5);
    EXPECT_EQ(status_text(move_pinned_item_up_down(database(), "one", true, false)), "ok");
    EXPECT_EQ(order_of("one"), 1);
    // An unpinned row with an order number still counts as a neighbour: "one" and "zero" swap 1
    // and 0.
    add_with_order("zero", 0, false);
    EXPECT_EQ(status_text(move_pinned_item_up_down(database(), "one", true, false)), "ok");
    EXPECT_EQ(order_of("one"), 0);
    EXPECT_EQ(order_of("zero"), 1);
    EXPECT_EQ(status_text(move_pinned_item_up_down(database(), "nope", true, false)), "Error loading target item: Record not found");
}

TEST_F(Changes, DeleteByIdsTakesFilesAndLinkMetadata)
{
    auto file = add_image("abcimage", now_ms());
    insert(entry("text"));
    // m2 belongs to an entry that is not deleted, so exactly one metadata row must remain.
    exec("INSERT INTO link_metadata (metadata_id, history_id) VALUES ('m1', 'text'), ('m2', 'other')");
    EXPECT_EQ(status_text(delete_clipboard_history_by_ids(history(), { "abcimage", "text" })), "ok");
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    // The prefix folder held only this file and goes with it.
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM link_metadata"), 1);
}

TEST_F(Changes, ClearAllKeepsWhatIsAskedAndRemovesTheFolderLast)
{
    // The two ids differ in their first three characters, so each image has a folder of its own.
    add_image("keepimg", now_ms());
    auto gone = add_image("dropimg", now_ms());
    exec("UPDATE clipboard_history SET is_pinned = 1 WHERE history_id = 'keepimg'");
    insert(entry("starred"));
    exec("UPDATE clipboard_history SET is_favorite = 1 WHERE history_id = 'starred'");
    // Keeps pinned entries but not favorites, so "starred" is deleted and "keepimg" stays.
    EXPECT_EQ(status_text(delete_all_clipboard_histories(history(), { true, false })), "ok");
    EXPECT_TRUE(row("keepimg"));
    EXPECT_FALSE(row("starred"));
    EXPECT_FALSE(std::filesystem::exists(gone));

    exec("CREATE TRIGGER refuse_delete BEFORE DELETE ON clipboard_history BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    auto refused = status_text(delete_all_clipboard_histories(history(), {}));
    exec("DROP TRIGGER refuse_delete;");
    EXPECT_TRUE(refused.starts_with("Error deleting all clipboard histories: ")) << refused;
    // The rows survived the refused delete and still point to their images, so the folder must not
    // be removed before the rows are gone.
    EXPECT_TRUE(std::filesystem::exists(images_dir()));
    EXPECT_EQ(status_text(delete_all_clipboard_histories(history(), {})), "ok");
    EXPECT_FALSE(std::filesystem::exists(images_dir()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 0);
}

TEST_F(Changes, DateDeletionsUseTheCutoffAndKeepFlags)
{
    insert(entry("old", now_ms() - 10'000));
    insert(entry("edge", now_ms() - 5'000));
    insert(entry("new", now_ms() - 1'000));
    exec("UPDATE clipboard_history SET is_favorite = 1 WHERE history_id = 'old'");
    // The cutoff is 5 s ago. "edge" lies exactly on it and is not older, and "old" is kept as a
    // favorite, which leaves nothing to delete.
    EXPECT_EQ(delete_histories_older_than(history(), std::chrono::milliseconds(5'000), { false, true }).value(), "Successfully deleted 0 items");
    // "edge" is not newer than the cutoff either, so only "new" goes.
    EXPECT_EQ(delete_histories_newer_than(history(), std::chrono::milliseconds(5'000), {}).value(), "Successfully deleted 1 recent items");
    EXPECT_TRUE(row("edge"));
    // With the cutoff at 4 s and no flags kept, both "old" and "edge" are older.
    EXPECT_EQ(delete_histories_older_than(history(), std::chrono::milliseconds(4'000), {}).value(), "Successfully deleted 2 items");
    // Subtracting INT64_MIN from the current time does not fit in 64 bits. The call must answer an
    // error instead of deleting by a wrapped cutoff.
    EXPECT_FALSE(delete_histories_newer_than(history(), std::chrono::milliseconds(INT64_MIN), {}));
}

TEST_F(Changes, HistoryLimitTrimsTheOldestUnkeptEntries)
{
    insert_entries("h", 130, 1'700'000'000'000);
    exec("UPDATE clipboard_history SET is_pinned = 1 WHERE history_id IN ('h0','h1','h2','h3','h4','h5','h6','h7','h8','h9')");
    settings::SettingsMap map;
    map["isHistoryLimitEnabled"] = testing::bool_setting("isHistoryLimitEnabled", true);
    // With 130 entries a limit of 99 would trim 31, but nothing is trimmed; 100 is accepted
    // further down.
    map["historyLimit"] = testing::int_setting("historyLimit", 99);
    EXPECT_EQ(apply_history_limit(history(), map).value(), 0u);
    map["historyLimit"] = testing::int_setting("historyLimit", 100);
    // The limit to count against is the argument, not the setting: 130 - 50 = 80.
    EXPECT_EQ(count_history_items_over_limit(history(), 50, map).value(), 80u);
    map["isKeepPinnedOnClearEnabled"] = testing::bool_setting("isKeepPinnedOnClearEnabled", true);
    // The ten pinned entries are left out of the count: 130 - 10 - 100 = 20.
    EXPECT_EQ(count_history_items_over_limit(history(), 100, map).value(), 20u);
    EXPECT_EQ(apply_history_limit(history(), map).value(), 20u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 110);
    EXPECT_TRUE(row("h0"));
    EXPECT_FALSE(row("h10"));
    // The 20 oldest unpinned entries, h10 to h29, are gone, so h30 is the oldest unpinned one
    // left.
    EXPECT_TRUE(row("h30"));
    map.erase("historyLimit");
    EXPECT_EQ(apply_history_limit(history(), map).value(), 0u);  // 1000 when absent
}

// The count kept between calls follows every insert, delete and date change,
// whichever connection makes them, and counts again where the log cannot
// carry it (a change logged without its rows, as a large clear logs).
TEST_F(Changes, OverLimitCountFollowsEveryChange)
{
    settings::SettingsMap none;
    // With a limit of 0 every row is over the limit, so the result must equal the plain row count.
    auto over = [&] { return static_cast<std::int64_t>(count_history_items_over_limit(history(), 0, none).value()); };
    insert_entries("h", 10, 1'700'000'000'000);
    EXPECT_EQ(over(), 10);
    // Run in order, these take the count from 10 to 11, 9, 9 and 8. The last one logs a change
    // with a new stamp but no row before it deletes h4, so the log alone cannot explain the new
    // count.
    const char* changes[] = {
        "INSERT INTO clipboard_history (history_id, value, created_at, updated_at, created_date, updated_date)"
        " VALUES ('x', 'x', 0, 0, '2030-01-01 00:00:00', '2030-01-01 00:00:00')",
        "DELETE FROM clipboard_history WHERE history_id IN ('h1', 'h2')",
        "UPDATE clipboard_history SET updated_date = '2031-01-01 00:00:00' WHERE history_id = 'h3'",
        "INSERT INTO clipboard_history_page_changes (stamp_before, stamp_after) VALUES (random(), random());"
        "UPDATE clipboard_history_page_stamp SET stamp = (SELECT stamp_after FROM clipboard_history_page_changes"
        " WHERE change_id = last_insert_rowid()); DELETE FROM clipboard_history WHERE history_id = 'h4'",
    };
    for (const auto* change : changes) {
        exec(change);
        EXPECT_EQ(over(), count("SELECT count(*) FROM clipboard_history")) << change;
    }
    // The page walk's count is taken up and carried on.
    ASSERT_TRUE(walk_page_anchors(history(), 4));
    // Takes the 8 remaining rows to 7 after the walk has counted them.
    exec("DELETE FROM clipboard_history WHERE history_id = 'h5'");
    EXPECT_EQ(over(), count("SELECT count(*) FROM clipboard_history"));
}

}
}
