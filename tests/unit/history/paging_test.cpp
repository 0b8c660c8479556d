#include "unit/history/history_fixture.hpp"

#include "db/history_page_stamp.hpp"
#include "db/row_records.hpp"
#include "schema/history_statements.hpp"
#include "services/history/listing.hpp"
#include "services/history/page_anchors.hpp"

namespace corvanta::history_service {
namespace {

using testing::HistoryDatabase;
using Ids = std::vector<std::string>;

Ids ids_of(const std::vector<ClipboardHistoryWithLinkMetadata>& rows)
{
    Ids ids;
    for (const auto& row : rows)
        ids.push_back(row.history.history_id);
    return ids;
}

class Paging : public HistoryDatabase {
protected:
    // The page as the plain offset form reads it.
    Ids offset_page(std::int64_t limit, std::int64_t offset)
    {
        auto connection = db::get_db_connection();
        return ids_of(db::load_rows(*connection, schema::select_history_page_stmt(limit, offset),
            db::build_history_with_link_metadata_row).value());
    }

    bool has_anchor(std::int64_t offset)
    {
        if (count("SELECT count(*) FROM sqlite_master WHERE name = 'clipboard_history_page_stamp'") == 0)
            return false;
        auto stamp = count("SELECT stamp FROM clipboard_history_page_stamp");
        return page_anchors().nearest(stamp, offset).has_value();
    }

    // Serves the page and checks it against the offset form; counts the
    // pages that could start from a remembered row.
    void check_page(std::int64_t limit, std::int64_t offset, const std::string& step)
    {
        m_sought += has_anchor(offset) ? 1 : 0;
        auto served = get_clipboard_history(limit, offset, {});
        ASSERT_TRUE(served) << served.error().message;
        EXPECT_EQ(ids_of(*served), offset_page(limit, offset)) << step << ": limit " << limit << ", offset " << offset;
    }

    int m_sought = 0;
};

// 300 entries whose dates tie in runs of seven, then changes between the
// page requests that move, add and remove rows above and inside the pages.
TEST_F(Paging, SeekingGivesTheOffsetFormsPages)
{
    insert_entries("e", 300, 1'700'000'000'000);
    exec("UPDATE clipboard_history SET updated_date = (SELECT h.updated_date FROM clipboard_history h"
         " WHERE h.history_id = 'e' || (CAST(substr(clipboard_history.history_id, 2) AS INTEGER) / 7 * 7))");
    const std::vector<std::pair<std::int64_t, std::int64_t>> walk
        = { { 50, 0 }, { 50, 50 }, { 50, 100 }, { 50, 75 }, { 20, 130 }, { 50, 100 }, { 7, 151 }, { 50, 290 }, { 50, 400 } };
    struct Step { std::string name; std::string sql; };
    for (const auto& step : std::vector<Step> {
             { "unchanged", "" },
             { "a value changed", "UPDATE clipboard_history SET value = 'changed' WHERE history_id = 'e150'" },
             { "rows deleted inside the pages", "DELETE FROM clipboard_history WHERE history_id IN ('e120', 'e121', 'e200', 'e201')" },
             { "a row tied with the newest",
               "INSERT INTO clipboard_history (history_id, value, created_at, updated_at, created_date, updated_date)"
               " SELECT 'tie', 'tie', 0, 0, updated_date, updated_date FROM clipboard_history WHERE history_id = 'e299'" },
             { "an old row moved to the top",
               "UPDATE clipboard_history SET updated_date = '2099-01-01 00:00:00' WHERE history_id = 'e3'" },
             { "a row dated in the middle",
               "INSERT INTO clipboard_history (history_id, value, created_at, updated_at, created_date, updated_date)"
               " SELECT 'mid', 'mid', 0, 0, updated_date, updated_date FROM clipboard_history WHERE history_id = 'e140'" },
         }) {
        if (!step.sql.empty())
            exec(step.sql);
        for (auto [limit, offset] : walk)
            check_page(limit, offset, step.name);
    }
    // Most pages after the first of each round start from a remembered row.
    EXPECT_GT(m_sought, 30);
}

TEST_F(Paging, ADatabaseWithoutTheStampPagesByOffset)
{
    insert_entries("e", 120, 1'700'000'000'000);
    check_page(50, 50, "with the stamp");
    exec("DROP TRIGGER clipboard_history_page_stamp_insert; DROP TRIGGER clipboard_history_page_stamp_delete;"
         " DROP TRIGGER clipboard_history_page_stamp_update; DROP TABLE clipboard_history_page_stamp;");
    exec("DELETE FROM clipboard_history WHERE history_id = 'e60'");
    check_page(50, 50, "without the stamp");
    check_page(50, 51, "without the stamp");
    auto connection = db::get_db_connection();
    db::prepare_history_page_stamp(*connection).value();
}

TEST(PageAnchors, NearestIsAtOrAboveTheOffsetUnderTheSameStamp)
{
    PageAnchors anchors;
    anchors.remember(1, { 10, { "2024-01-01 00:00:00", 5 } });
    anchors.remember(1, { 59, { "2023-01-01 00:00:00", 4 } });
    EXPECT_FALSE(anchors.nearest(1, 9));
    EXPECT_EQ(anchors.nearest(1, 10)->position, 10);
    EXPECT_EQ(anchors.nearest(1, 58)->position, 10);
    EXPECT_EQ(anchors.nearest(1, 1000)->key.row_id, 4);
    EXPECT_FALSE(anchors.nearest(2, 59));
    anchors.remember(2, { 70, { "2022-01-01 00:00:00", 3 } });
    EXPECT_FALSE(anchors.nearest(1, 59));
    EXPECT_EQ(anchors.nearest(2, 100)->position, 70);
    EXPECT_FALSE(anchors.nearest(2, 59));
}

}
}
