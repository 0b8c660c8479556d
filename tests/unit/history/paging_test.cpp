/*
 * Checks that history pages served from remembered rows ("anchors") hold the same rows, in the
 * same order, as a plain LIMIT/OFFSET read. The Paging fixture runs both forms on a real database
 * and asks, before each page, whether an anchor could serve it. Anchors belong to a state, a stamp
 * plus the last logged change, and are carried to a later state by replaying the change log. The
 * PageAnchors tests drive that replay by hand, with made-up rows and changes and no database.
 */
#include "unit/history/history_fixture.hpp"

#include "services/history/page_stamp.hpp"
#include "db/row_records.hpp"
#include "schema/history_statements.hpp"
#include "services/history/listing.hpp"
#include "services/history/page_anchors.hpp"

#include <thread>

namespace corvanta::history_service {
namespace {

using testing::HistoryDatabase;
using Ids = std::vector<std::string>;
using Spot = HistoryPageSpot;

// Keeps the row order, so comparing two results also catches rows with equal dates that come out
// in a different order.
Ids ids_of(const std::vector<ClipboardHistoryWithLinkMetadata>& rows)
{
    Ids ids;
    for (const auto& row : rows)
        ids.push_back(row.history.history_id);
    return ids;
}

// Small enough that 300 rows give many anchors: 300 / 16 is 18.75, so a walk yields 19 keys.
constexpr std::int64_t spacing = 16;

class Paging : public HistoryDatabase {
protected:
    // The page as the plain offset form reads it.
    Ids offset_page(std::int64_t limit, std::int64_t offset)
    {
        auto connection = database().connection().value();
        return ids_of(db::load_rows(*connection, schema::select_history_page_stmt(limit, offset),
            db::build_history_with_link_metadata_row).value());
    }

    // Empty when the change log cannot be read, as after its table is dropped; callers that use
    // value() need a database with the log in place.
    std::optional<HistoryPageState> state()
    {
        auto connection = database().connection().value();
        return read_history_page_state(*connection);
    }

    // Whether a page at `offset` would start from a known row, the anchors
    // brought to the present state first, as a page request does.
    bool has_anchor(std::int64_t offset)
    {
        auto connection = database().connection().value();
        auto now = read_history_page_state(*connection);
        // Asking is not a pure read: nearest() first applies the changes logged since the anchors'
        // own state, fetched through the callback, and drops the anchors if those do not lead to
        // the present state. Without a readable state there is no anchor to speak of.
        return now && history().page_anchors().nearest(*now, offset, [&](std::int64_t after) {
            return read_history_page_changes(*connection, after);
        }).has_value();
    }

    // Serves the page and checks it against the offset form; counts the
    // pages that could start from a known row.
    void check_page(std::int64_t limit, std::int64_t offset, const std::string& step)
    {
        // Asked before the page is served, so the count tells what the request had to start from
        // and not what it may have left behind.
        m_sought += has_anchor(offset) ? 1 : 0;
        auto served = get_clipboard_history(history(), limit, offset, {});
        ASSERT_TRUE(served) << served.error().message;
        EXPECT_EQ(ids_of(*served), offset_page(limit, offset)) << step << ": limit " << limit << ", offset " << offset;
    }

    // Pages ahead, back, overlapping, ragged and past the end.
    void check_pages(const std::string& step)
    {
        // The order matters, as later pages meet what earlier ones left. With 300 rows, offset 75
        // overlaps two pages already read, 151 with limit 7 matches no earlier boundary, 290 runs
        // over the end and 400 lies wholly past it.
        for (auto [limit, offset] : std::vector<std::pair<std::int64_t, std::int64_t>> {
                 { 50, 0 }, { 50, 50 }, { 50, 100 }, { 50, 75 }, { 20, 130 }, { 50, 100 }, { 7, 151 }, { 50, 290 }, { 50, 400 } })
            check_page(limit, offset, step);
    }

    // 300 entries whose dates tie in runs of seven.
    void insert_tied_entries()
    {
        insert_entries("e", 300, 1'700'000'000'000);
        // Integer division picks the first entry of each run: e10 gives 10 / 7 * 7 = 7 and takes
        // the date of e7. That first entry takes its own date, so the order in which rows are
        // updated does not matter. The ties force paging to compare row ids as well as dates.
        exec("UPDATE clipboard_history SET updated_date = (SELECT h.updated_date FROM clipboard_history h"
             " WHERE h.history_id = 'e' || (CAST(substr(clipboard_history.history_id, 2) AS INTEGER) / 7 * 7))");
    }

    // Guards against a test that passes because each page quietly fell back to the offset form.
    int m_sought = 0;
};

// Stops before the rows, so a step can append either VALUES or a SELECT that copies the date of an
// existing row.
const std::string insert_like = "INSERT INTO clipboard_history (history_id, value, created_at, updated_at, created_date, updated_date) ";

// Anchors from a walk, then changes between the page requests that move, add
// and remove rows above, inside and below the pages: logged changes carry the
// anchors along, a broken log or a stamp from elsewhere drops them.
TEST_F(Paging, SeekingGivesTheOffsetFormsPages)
{
    insert_tied_entries();
    struct Step {
        std::string name;
        std::string sql;
        // Whether an anchor for offset 250 must still exist after the step's SQL and before its
        // pages are served.
        bool carried;
    };
    // The steps build on each other: c1 arrives at the head and is later moved to the far end, and
    // e150 is changed before it is deleted. Emptying the log after a delete leaves a new stamp
    // with no changes to explain it, so a second walk has to supply anchors before the last step
    // can show them being dropped.
    for (const auto& step : std::vector<Step> {
             { "walked", "", true },
             { "entries captured at the head",
               insert_like + "VALUES ('c1', 'c1', 0, 0, '2090-01-01 00:00:00', '2090-01-01 00:00:00'),"
                             " ('c2', 'c2', 0, 0, '2090-01-02 00:00:00', '2090-01-02 00:00:00')", true },
             { "an old entry touched to the top", "UPDATE clipboard_history SET updated_date = '2099-01-01 00:00:00' WHERE history_id = 'e3'", true },
             { "a value changed", "UPDATE clipboard_history SET value = 'changed' WHERE history_id = 'e150'", true },
             { "rows deleted inside the pages and at the end",
               "DELETE FROM clipboard_history WHERE history_id IN ('e283', 'e267', 'e266', 'e150', 'e151', 'e200', 'e0')", true },
             { "a row tied with the newest",
               insert_like + "SELECT 'tie', 'tie', 0, 0, updated_date, updated_date FROM clipboard_history WHERE history_id = 'e299'", true },
             { "a row dated in the middle",
               insert_like + "SELECT 'mid', 'mid', 0, 0, updated_date, updated_date FROM clipboard_history WHERE history_id = 'e140'", true },
             { "a new row moved down", "UPDATE clipboard_history SET updated_date = '2000-01-01 00:00:00' WHERE history_id = 'c1'", true },
             { "a row dated by a day number", insert_like + "VALUES ('day', 'day', 0, 0, 2460000.5, 2460000.5)", true },
             { "the log broken", "DELETE FROM clipboard_history WHERE history_id = 'e100'; DELETE FROM clipboard_history_page_changes", false },
             { "walked again", "", true },
             { "a stamp from elsewhere", "UPDATE clipboard_history_page_stamp SET stamp = random()", false },
         }) {
        if (!step.sql.empty())
            exec(step.sql);
        // Matches both "walked" and "walked again", the two steps that have no SQL of their own.
        if (step.name.starts_with("walked"))
            ASSERT_TRUE(walk_page_anchors(history(), spacing));
        EXPECT_EQ(has_anchor(250), step.carried) << step.name;
        check_pages(step.name);
    }
    // Twelve steps of nine pages make 108 checks. The two steps that lose their anchors account
    // for 18, and the bound leaves room for pages at the very top.
    EXPECT_GT(m_sought, 70);
}

// A walk that ends after the history changed is taken at the state it read
// and carried to the present one on the next request.
TEST_F(Paging, AWalkOvertakenByChangesIsCarriedForward)
{
    insert_tied_entries();
    auto connection = database().connection().value();
    // Must be read before the walk: the keys are only right for the state they were read at, and
    // the replay starts from that state's last change.
    auto walked_at = state().value();
    std::atomic<bool> running { false };
    auto walk = walk_history_page_keys(*connection, spacing, running).value();
    EXPECT_EQ(walk.rows, 300);
    EXPECT_EQ(walk.keys.size(), 19u);
    check_page(50, 100, "before the walk ends");
    exec(insert_like + "VALUES ('c1', 'c1', 0, 0, '2090-01-01 00:00:00', '2090-01-01 00:00:00')");
    // An anchor below both deleted rows goes down one for c1 and up two for these: position 160
    // becomes 159.
    exec("DELETE FROM clipboard_history WHERE history_id IN ('e283', 'e150')");
    // The state passed in is already out of date here. Installing under the present state instead
    // would skip the three logged changes and leave the positions wrong.
    history().page_anchors().install(walked_at, walk);
    EXPECT_TRUE(has_anchor(250));
    check_pages("after the walk ends");
}

// More rows than the log holds arrive at once: the anchors held are dropped,
// and the first deep page starts a walk, after which deep pages seek from a
// near anchor.
TEST_F(Paging, ADeepPageFarFromAnyAnchorStartsAWalk)
{
    constexpr std::int64_t deep = 3 * PageAnchors::walk_spacing;
    insert_entries("e", static_cast<int>(history_page_log_length + deep), 1'700'000'000'000);
    check_page(50, deep, "the walk started");
    // start_walk() succeeds only once no other walk is running, so it serves as the test for the
    // background walk's end. The wait is bounded at 500 tries of 10 ms, about five seconds.
    for (int waited = 0; !history().page_anchors().start_walk() && waited < 500; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The successful start_walk() above claimed the walk for this test, so it has to be given
    // back.
    history().page_anchors().end_walk();
    ASSERT_TRUE(history().page_anchors().walked());
    auto connection = database().connection().value();
    auto anchor = history().page_anchors().nearest(state().value(), deep - 100, [&](std::int64_t after) {
        return read_history_page_changes(*connection, after);
    });
    ASSERT_TRUE(anchor);
    // Anchors lie at multiples of walk_spacing. The one at `deep` is past the offset deep - 100,
    // so the nearest usable one is a full spacing earlier.
    EXPECT_EQ(anchor->position, deep - PageAnchors::walk_spacing);
    check_page(50, deep - 100, "walked");
}

TEST_F(Paging, ADatabaseWithoutTheStampPagesByOffset)
{
    insert_entries("e", 120, 1'700'000'000'000);
    check_page(50, 50, "with the stamp");
    // The triggers go along with the table, since a trigger left behind would make the next delete
    // fail on the missing log.
    exec("DROP TRIGGER clipboard_history_page_insert; DROP TRIGGER clipboard_history_page_delete;"
         " DROP TRIGGER clipboard_history_page_update; DROP TABLE clipboard_history_page_changes;");
    // With 120 rows, newest first, e60 is at position 59, inside the page just read. The rows
    // after it move up by one with nothing logged, so a row remembered from that page would now
    // give a shifted result.
    exec("DELETE FROM clipboard_history WHERE history_id = 'e60'");
    EXPECT_FALSE(state());
    check_page(50, 50, "without the log");
    check_page(50, 51, "without the log");
    auto connection = database().connection().value();
    prepare_history_page_stamp(*connection).value();
}

TEST_F(Paging, EveryChangeOfTheOrderIsLoggedAndTheLogStaysShort)
{
    insert_entries("e", 3, 1'700'000'000'000);
    auto before = state().value();
    // Naming updated_date in the UPDATE is not enough to log a change; its value has to differ.
    exec("UPDATE clipboard_history SET value = 'other', updated_date = updated_date WHERE history_id = 'e1'");
    EXPECT_EQ(state(), before) << "nothing moved";
    exec("UPDATE clipboard_history SET updated_date = '2099-01-01 00:00:00' WHERE history_id = 'e0'");
    exec("DELETE FROM clipboard_history WHERE history_id = 'e2'");
    exec(insert_like + "VALUES ('n', 'n', 0, 0, 2460000.5, 2460000.5)");
    auto connection = database().connection().value();
    auto changes = read_history_page_changes(*connection, before.last_change).value();
    ASSERT_EQ(changes.size(), 3u);
    // Each change starts at the stamp where the one before it ended, from the state read earlier
    // to the present one. The replay relies on this to notice gaps.
    EXPECT_EQ(changes[0].stamp_before, before.stamp);
    EXPECT_EQ(changes[1].stamp_before, changes[0].stamp_after);
    EXPECT_EQ(changes[2].stamp_after, state()->stamp);
    EXPECT_EQ(changes[0].removed->key.updated_date, "2023-11-14 22:13:20");
    EXPECT_EQ(changes[0].added->key.updated_date, "2099-01-01 00:00:00");
    // A delete has only a removed spot and an insert only an added one; a moved row, like
    // changes[0], has both.
    EXPECT_TRUE(changes[1].removed && !changes[1].added);
    // SQLite orders numbers before any text, so a numeric date ranks below every text date
    // whatever its value.
    EXPECT_EQ(changes[2].added->rank, Spot::Rank::BelowText);
    EXPECT_FALSE(changes[2].removed);

    // Ten more inserts than the log holds, on top of the changes above, so the oldest entries must
    // have been trimmed.
    insert_entries("many", static_cast<int>(history_page_log_length) + 10, 1'800'000'000'000);
    EXPECT_EQ(count("SELECT count(*) FROM clipboard_history_page_changes"), history_page_log_length);
}

Spot text_spot(std::string date, std::int64_t row) { return { Spot::Rank::Text, { std::move(date), row } }; }

// Rows arriving above an anchor move it down, rows leaving from above move it
// up, the anchor's own row leaving takes it away; blobs sort above texts,
// numbers below.
TEST(PageAnchors, ChangesCarryPositionsAlongAnUnbrokenChain)
{
    PageAnchors anchors;
    HistoryPageWalk walk { { { 0, { "2024-03", 9 } }, { 10, { "2024-02", 5 } }, { 20, { "2024-01", 3 } } }, 30 };
    anchors.install({ 1, 0 }, walk);
    // For the anchor at 20: the first arrival makes it 21, row 5 leaving 20, the blob 21, the
    // number below leaves it alone, and row 9 leaves from above and returns above, so it ends at
    // 21. The other two anchors are lost with their own rows.
    auto changes = std::vector<HistoryPageChange> {
        { 1, 1, 2, std::nullopt, text_spot("2024-02", 7) },
        { 2, 2, 3, text_spot("2024-02", 5), std::nullopt },
        { 3, 3, 4, std::nullopt, Spot { Spot::Rank::AboveText, {} } },
        { 4, 4, 5, Spot { Spot::Rank::BelowText, { "", 1 } }, std::nullopt },
        { 5, 5, 6, text_spot("2024-03", 9), text_spot("2025-01", 9) },
    };
    auto read = [&](std::int64_t after) -> Result<std::vector<HistoryPageChange>> {
        EXPECT_EQ(after, 0);
        return changes;
    };
    EXPECT_EQ(anchors.nearest({ 6, 5 }, 30, read)->position, 21);
    EXPECT_EQ(anchors.nearest({ 6, 5 }, 30, read)->key.row_id, 3);
    // The surviving anchor is at 21, one past this offset, and an anchor past the offset cannot be
    // used.
    EXPECT_FALSE(anchors.nearest({ 6, 5 }, 20, read)) << "the anchor of the moved row is gone";

    // Installed afresh for each broken chain, because the calls before have moved or dropped the
    // anchors.
    anchors.install({ 1, 0 }, walk);
    // The second change ends at stamp 3, so a third one starting at 9 means something in between
    // was not logged.
    changes[2].stamp_before = 9;
    EXPECT_FALSE(anchors.nearest({ 6, 5 }, 30, read)) << "a broken chain";
    anchors.install({ 1, 0 }, walk);
    changes[2].stamp_before = 3;
    // The chain now ends at stamp 5 while the present stamp is 6.
    changes.pop_back();
    EXPECT_FALSE(anchors.nearest({ 6, 5 }, 30, read)) << "a chain short of the present stamp";
}

TEST(PageAnchors, RememberedRowsHoldOnlyUnderTheirState)
{
    PageAnchors anchors;
    auto no_changes = [](std::int64_t) -> Result<std::vector<HistoryPageChange>> { return std::vector<HistoryPageChange> {}; };
    EXPECT_FALSE(anchors.nearest({ 1, 0 }, 9, no_changes));
    anchors.remember({ 1, 0 }, { 10, { "2024-01-01 00:00:00", 5 } });
    anchors.remember({ 1, 0 }, { 59, { "2023-01-01 00:00:00", 4 } });
    // The anchors held belong to stamp 1, so a row seen under stamp 2 is not mixed in: the search
    // up to 58 below finds position 10, not 30.
    anchors.remember({ 2, 0 }, { 30, { "2023-06-01 00:00:00", 4 } });
    EXPECT_FALSE(anchors.nearest({ 1, 0 }, 9, no_changes));
    EXPECT_EQ(anchors.nearest({ 1, 0 }, 58, no_changes)->position, 10);
    EXPECT_EQ(anchors.nearest({ 1, 0 }, 1000, no_changes)->key.row_id, 4);
    // No logged change leads from stamp 1 to stamp 2, so nothing may be carried over.
    EXPECT_FALSE(anchors.nearest({ 2, 0 }, 59, no_changes));
}

}
}
