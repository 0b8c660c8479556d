// Every record written through its insert and read back through its row
// builder, with the defaults that absent fields leave.
#include <gtest/gtest.h>

#include "database_fixture.hpp"
#include "db/row_cursor.hpp"
#include "record_compare.hpp"
#include "schema/collection_statements.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"
#include "schema/link_metadata_statements.hpp"
#include "schema/menu_statements.hpp"
#include "schema/settings_statements.hpp"

namespace corvanta::db {
namespace {

using testing::history_entry;
using testing::same_record;

class RoundTrip : public testing::MigratedDatabase {};

// Id of the seeded collection, used where a test reads rows it did not insert.
constexpr std::string_view personal = "Oo30wUZZ0j3n1ILexXOdx";

TEST_F(RoundTrip, HistoryWithEveryFieldPresent)
{
    // The helper supplies a basic entry and the lines below set further fields on top of it, so
    // that the comparison at the end covers values other than the defaults.
    auto entry = history_entry("full", 1'700'000'000'123);
    // An empty title has to come back as an empty text, which the comparison tells apart from an
    // absent one.
    entry.title = "";
    entry.value_preview = "preview";
    entry.value_more_preview_lines = 3;
    // A negative count shows that the number is stored as given, without being clamped or read as
    // unsigned.
    entry.value_more_preview_chars = -4;
    entry.value_hash = "hash";
    entry.is_image = true;
    entry.image_path_full_res = "{{base_folder}}/clipboard-images/a.png";
    // The zero byte at the front would cut the data short if it were handled as text; 255 is the
    // highest value a byte can have.
    entry.image_data_low_res = std::vector<std::uint8_t>{0, 1, 255};
    entry.image_preview_height = entry.image_height = entry.image_width = 12;
    entry.image_data_url = "data:image/png;base64,AA==";
    entry.image_hash = "ih";
    // One group of flags is false and the other true, so a flag written to or read from a column
    // of the other group shows up as a difference.
    entry.is_image_data = entry.is_masked = entry.is_text = entry.is_code = entry.is_link = false;
    entry.is_video = entry.has_emoji = entry.has_masked_words = entry.is_pinned = entry.is_favorite = true;
    entry.links = R"(["https://example.org"])";
    entry.detected_language = "rust";
    entry.pinned_order_number = 7;
    // The two dates differ in every part, so swapped columns are noticed. The first has a fraction
    // of six digits, 208581 microseconds; the second needs all nine digits to keep its nanoseconds
    // and falls on a leap day.
    entry.created_date = {2023, 10, 7, 19, 46, 21, 208'581'000};
    entry.updated_date = {2024, 2, 29, 23, 59, 59, 123'456'789};
    entry.history_options = "{}";
    entry.copied_from_app = "Editor";
    ASSERT_TRUE(db::execute(connection(), schema::insert_clipboard_history_stmt(entry)));
    auto read = db::load_first(connection(), schema::select_clipboard_history_by_id_stmt("full"));
    ASSERT_TRUE(read) << read.error().message;
    // On failure the result names the first differing column, which a plain comparison of the
    // records would not tell.
    EXPECT_TRUE(same_record(entry, *read));
}

TEST_F(RoundTrip, HistoryWithAbsentFieldsTakesTheColumnDefaults)
{
    auto entry = history_entry("bare", 5);
    // Resetting the value makes it absent, and it must read back as absent because its column
    // supplies no default.
    entry.value.reset();
    // Empty image data is present but has no bytes. It must not turn into null on the way, hence
    // the separate checks for presence and for emptiness at the end.
    entry.image_data_low_res = std::vector<std::uint8_t>{};
    ASSERT_TRUE(db::execute(connection(), schema::insert_clipboard_history_stmt(entry)));
    auto read = db::load_first(connection(), schema::select_clipboard_history_by_id_stmt("bare")).value();
    // Fields left out of the insert are filled in by their columns: flags become false and numbers
    // 0. The record read back therefore differs from the one written, which is why single fields
    // are checked here and not the whole record.
    EXPECT_EQ(read.is_pinned, false);
    EXPECT_EQ(read.has_emoji, false);
    EXPECT_EQ(read.image_width, 0);
    EXPECT_EQ(read.pinned_order_number, 0);
    EXPECT_EQ(read.value, std::nullopt);
    EXPECT_EQ(read.copied_from_app, std::nullopt);
    ASSERT_TRUE(read.image_data_low_res);
    EXPECT_TRUE(read.image_data_low_res->empty());
}

TEST_F(RoundTrip, LinkMetadataReplacesTheRowOfTheSameEntry)
{
    // The title and the track flag are set so that the second write, which leaves both out, can
    // show whether anything of the old row survives.
    models::LinkMetadata first{.metadata_id = "m1", .history_id = "h1", .link_url = "https://a", .link_title = "A",
        .link_is_track = true};
    ASSERT_TRUE(db::execute(connection(), schema::replace_link_metadata_stmt(first)));
    EXPECT_TRUE(same_record(first, db::load_first(connection(), schema::select_link_metadata_by_history_id_stmt("h1")).value()));

    // Same history entry, different metadata id. The replacement is decided by the history id, so
    // the row "m1" disappears instead of standing beside "m2".
    models::LinkMetadata second{.metadata_id = "m2", .history_id = "h1", .link_url = "https://b"};
    ASSERT_TRUE(db::execute(connection(), schema::replace_link_metadata_stmt(second)));
    EXPECT_EQ(db::load_first(connection(), schema::select_link_metadata_by_id_stmt("m1")).error().kind, ErrorKind::NotFound);
    auto replaced = db::load_first(connection(), schema::select_link_metadata_by_history_id_stmt("h1")).value();
    EXPECT_EQ(replaced.metadata_id, "m2");
    // The old row is replaced as a whole and not merged: title "A" is gone and the track flag is
    // back at its default of false.
    EXPECT_EQ(replaced.link_title, std::nullopt);
    EXPECT_EQ(replaced.link_is_track, false);
}

TEST_F(RoundTrip, HistoryPageJoinsTheOptionalLinkRow)
{
    // The later time belongs to "plain", so it comes first in the page, and the entry with a link
    // row comes second.
    ASSERT_TRUE(db::execute(connection(), schema::insert_clipboard_history_stmt(history_entry("plain", 2))));
    ASSERT_TRUE(db::execute(connection(), schema::insert_clipboard_history_stmt(history_entry("linked", 1))));
    // No URL is given. The joined row must still count as present, since its metadata id decides
    // that and not the columns that may be null.
    ASSERT_TRUE(db::execute(connection(), schema::replace_link_metadata_stmt({.metadata_id = "only-id", .history_id = "linked"})));
    auto page = db::load_rows(connection(), schema::select_history_page_stmt(100, 0));
    ASSERT_TRUE(page) << page.error().message;
    ASSERT_EQ(page->size(), 2u);
    EXPECT_EQ((*page)[0].history.history_id, "plain");
    // An entry without a link row stays in the page with its link part absent; an inner join would
    // have dropped it.
    EXPECT_FALSE((*page)[0].link_metadata);
    ASSERT_TRUE((*page)[1].link_metadata);
    EXPECT_EQ((*page)[1].link_metadata->metadata_id, "only-id");
    EXPECT_EQ((*page)[1].link_metadata->link_url, std::nullopt);
}

// Pages are picked on the date index first; they must be the rows and order
// the plain "newest first, skip n" scan gives, also where dates tie.
TEST_F(RoundTrip, HistoryPagesMatchThePlainOffsetScanAcrossDateTies)
{
    // The date index every opened database has.
    ASSERT_TRUE(connection().exec_batch("CREATE INDEX IF NOT EXISTS idx_history_updated_date ON clipboard_history(updated_date)"));
    // The entries go in out of order, so insertion order cannot pass for date order. Integer
    // division by 3 makes the ties: t3, t4 and t5 all get 1001, and the newest group, t12 and t13,
    // gets 1004.
    auto added = run_in_transaction(connection(), [&]() -> Status {
        for (int index : {7, 2, 9, 0, 4, 1, 8, 3, 6, 5, 10, 11, 13, 12}) {
            TRY(db::execute(connection(), schema::insert_clipboard_history_stmt(history_entry("t" + std::to_string(index), 1'000 + index / 3))));
            // Entries 0, 4, 8 and 12 get a link row. The page must neither lose nor reorder
            // entries because some of them join and others do not.
            if (index % 4 == 0)
                TRY(db::execute(connection(), schema::replace_link_metadata_stmt({.metadata_id = "m" + std::to_string(index), .history_id = "t" + std::to_string(index)})));
        }
        return {};
    });
    // A failed insert inside the callback ends it early and rolls everything back, so the pages
    // are compared only once all 14 entries are in place.
    ASSERT_TRUE(added) << added.error().message;
    // The query names no tie-breaker, so the order within a tie is whatever this scan yields. The
    // page query has to reproduce exactly that order, or entries could repeat or vanish between
    // pages.
    const std::string plain = "SELECT history_id FROM clipboard_history ORDER BY updated_date DESC LIMIT ? OFFSET ?";
    // From the newest down the tie groups hold 2, 3, 3, 3 and 3 entries. Limit 4 at offset 2 ends
    // inside a tie, and offset 4 starts inside one. Offset 11 leaves exactly the oldest group,
    // offset 13 a single row, and offsets 14 and 40 lie past the end, where both queries must give
    // an empty list and no error.
    for (auto [limit, offset] : std::vector<std::pair<int, int>>{{100, 0}, {4, 0}, {4, 2}, {5, 4}, {3, 11}, {3, 13}, {3, 14}, {3, 40}}) {
        auto expected = load_rows(connection(), schema::Statement{plain, {schema::value_of(limit), schema::value_of(offset)}, false},
            read_first_column<std::string>);
        auto page = db::load_rows(connection(), schema::select_history_page_stmt(limit, offset));
        ASSERT_TRUE(expected && page) << limit << "/" << offset;
        std::vector<std::string> ids;
        for (const auto& row : *page)
            ids.push_back(row.history.history_id);
        // Comparing whole lists checks the rows, their order and their number at once.
        EXPECT_EQ(ids, *expected) << "limit " << limit << ", offset " << offset;
    }
}

TEST_F(RoundTrip, ItemWithOnlyRequiredFieldsReadsBackTheDefaults)
{
    // Fields not assigned here stay absent and are left for the table to fill.
    schema::Item item;
    item.item_id = "i1";
    item.name = "Clip";
    item.is_active = item.is_clip = true;
    item.layout_split = 1;
    item.created_at = item.updated_at = 10;
    item.created_date = item.updated_date = {2024, 1, 1, 0, 0, 0, 0};
    ASSERT_TRUE(db::execute(connection(), schema::insert_item_stmt(item)));
    auto read = db::load_first(connection(), schema::select_item_by_id_stmt("i1")).value();
    // These two defaults are not zero values: a scale of 1 and a visible description. They must
    // come from the columns, as the item itself never set them.
    EXPECT_EQ(read.image_scale, 1);
    EXPECT_EQ(read.show_description, true);
    EXPECT_EQ(read.is_pinned, false);
    EXPECT_EQ(read.border_width, 0);
    // The last run time and the options have no default and stay absent.
    EXPECT_EQ(read.command_request_last_run_at, std::nullopt);
    EXPECT_EQ(read.item_options, std::nullopt);

    // The record just read has its defaults filled in, so storing it again under a new id should
    // return it unchanged. The whole-record comparison works here, while for "i1" it would trip
    // over each field that was absent on insert.
    read.item_id = "i2";
    read.is_protected = true;
    read.item_options = "{}";
    // A millisecond time such as this one does not fit in 32 bits, so it also checks the width of
    // the column's conversion.
    read.command_request_last_run_at = 1'700'000'000'000;
    ASSERT_TRUE(db::execute(connection(), schema::insert_item_stmt(read)));
    EXPECT_TRUE(same_record(read, db::load_first(connection(), schema::select_item_by_id_stmt("i2")).value()));
}

TEST_F(RoundTrip, CollectionsTabsAndPlacements)
{
    // The creation date in 2030 puts this collection ahead of the seeded one in the list read
    // below. The update date carries a fraction of 5 milliseconds, which has to survive as well.
    models::Collection collection{.collection_id = "c1", .title = "Mine", .is_enabled = true, .created_at = 1, .updated_at = 2,
        .created_date = {2030, 1, 1, 0, 0, 0, 0}, .updated_date = {2030, 1, 1, 0, 0, 0, 5'000'000}};
    ASSERT_TRUE(db::execute(connection(), schema::insert_collection_stmt(collection)));
    EXPECT_TRUE(same_record(collection, db::load_first(connection(), schema::select_collection_row_stmt("c1")).value()));
    EXPECT_EQ(db::load_rows(connection(), schema::select_all_collections_stmt())->front().collection_id, "c1"); // newest creation first

    // The tab belongs to "c1", the collection just inserted, and is read back through that
    // collection's id, not its own.
    models::Tab tab{.tab_id = "t1", .collection_id = "c1", .tab_name = "Tab", .tab_order_number = 2, .tab_layout_split = 2};
    ASSERT_TRUE(db::execute(connection(), schema::insert_tab_stmt(tab)));
    EXPECT_TRUE(same_record(tab, db::load_rows(connection(), schema::select_tabs_by_collection_id_stmt("c1"))->at(0)));

    // The seeded collection: 22 placements, 4 menu entries of which 3 sit at the top.
    auto clips = db::load_rows(connection(), schema::select_collection_clips_stmt(personal));
    ASSERT_TRUE(clips) << clips.error().message;
    EXPECT_EQ(clips->size(), 22u);
    auto menu = db::load_rows(connection(), schema::select_collection_menu_items_stmt(personal));
    ASSERT_TRUE(menu) << menu.error().message;
    EXPECT_EQ(menu->size(), 4u);
    // An entry without a parent sits at the top level, so 3 of 4 leaves one entry inside a folder.
    EXPECT_EQ(std::count_if(menu->begin(), menu->end(), [](const auto& entry) { return !entry.parent_id; }), 3);
    // Adding an enabled collection does not change the selection; the seeded one is still the
    // selected one.
    EXPECT_EQ(db::load_first(connection(), schema::select_selected_collection_stmt())->collection_id, personal);
}

TEST_F(RoundTrip, MissingRowsAreTheNotFoundKind)
{
    // A query that returns no row is reported as an error of its own kind, so callers can tell
    // "not there" from a database failure.
    auto missing = db::load_first(connection(), schema::select_item_by_id_stmt("nobody"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(missing.error().message, "Record not found");
    EXPECT_EQ(db::load_first(connection(), schema::select_recent_history_stmt(1)).error().kind, ErrorKind::NotFound);
    // Aggregates behave differently from row lookups on an empty table: they still return one row.
    // The count is therefore a plain 0, and the maximum is a success holding no value, not the
    // NotFound kind.
    EXPECT_EQ(db::load_first(connection(), schema::select_history_count_stmt()).value(), 0);
    EXPECT_EQ(db::load_first(connection(), schema::select_max_history_pinned_order_stmt()).value(), std::nullopt);
    EXPECT_EQ(db::load_first(connection(), schema::select_menu_entry_position_stmt(personal, "nobody")).error().kind, ErrorKind::NotFound);

    auto entry = history_entry("p", 1);
    // Pinned at 4, this entry tests the bounds of the neighbour searches. The next one after 4
    // excludes 4 itself and finds nothing, while the previous one before 5 finds it.
    entry.pinned_order_number = 4;
    ASSERT_TRUE(db::execute(connection(), schema::insert_clipboard_history_stmt(entry)));
    EXPECT_EQ(db::load_first(connection(), schema::select_max_history_pinned_order_stmt()).value(), 4);
    EXPECT_EQ(db::load_first(connection(), schema::select_next_pinned_history_stmt(4)).error().kind, ErrorKind::NotFound);
    EXPECT_EQ(db::load_first(connection(), schema::select_previous_pinned_history_stmt(5))->history_id, "p");
}

}
}
