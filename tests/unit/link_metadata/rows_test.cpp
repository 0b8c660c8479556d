/*
 * Exercises deleting, copying and looking up stored link rows against the test database. Rows are
 * put in through the fixture, changed through rows, and then judged by the returned values and the
 * row count.
 */
#include <gtest/gtest.h>

#include "services/link_metadata/rows.hpp"
#include "support/status_text.hpp"
#include "unit/link_metadata/link_database.hpp"

namespace corvanta::testing {
namespace {

// Address and title are derived from the id, so a copied row can be traced to its source: "m1"
// gives "Title m1".
models::LinkMetadata row(const std::string& id, std::optional<std::string> history, std::optional<std::string> item)
{
    models::LinkMetadata metadata;
    metadata.metadata_id = id;
    metadata.history_id = std::move(history);
    metadata.item_id = std::move(item);
    metadata.link_url = "https://a.example/" + id;
    metadata.link_title = "Title " + id;
    return metadata;
}

using LinkRows = LinkDatabase;

TEST_F(LinkRows, DeleteNeedsAnIdAndRemovesBoth)
{
    store(row("m1", "h1", std::nullopt));
    store(row("m2", std::nullopt, "i1"));
    EXPECT_EQ(corvanta::testing::status_text(rows.delete_link_metadata(std::nullopt, std::nullopt)), "History ID or Item ID is required");
    EXPECT_EQ(row_count(), 2);
    // An id that matches nothing is not an error.
    EXPECT_EQ(corvanta::testing::status_text(rows.delete_link_metadata("nobody", std::nullopt)), "ok");
    // One call covers both ids: "h1" removes m1 and "i1" removes m2.
    EXPECT_EQ(corvanta::testing::status_text(rows.delete_link_metadata("h1", "i1")), "ok");
    EXPECT_EQ(row_count(), 0);
}

TEST_F(LinkRows, CopyMakesANewRowForTheItem)
{
    store(row("m1", "h1", std::nullopt));
    store(row("old", std::nullopt, "i1"));
    auto copy = rows.copy_link_metadata_to_new_item_id("m1", "i1");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->metadata_id, "m1");
    EXPECT_EQ(copy->metadata_id.size(), 21u);
    EXPECT_EQ(copy->history_id, std::nullopt);
    EXPECT_EQ(copy->link_title, "Title m1");
    EXPECT_EQ(rows.get_link_metadata_by_item_id("i1")->metadata_id, copy->metadata_id);  // the item's earlier row is replaced
    EXPECT_EQ(rows.get_link_metadata_by_history_id("h1")->metadata_id, "m1");
    // The new copy took the place of "old", and m1 stays.
    EXPECT_EQ(row_count(), 2);
    // Without a source row nothing is copied, so i2 gets no row either.
    EXPECT_EQ(rows.copy_link_metadata_to_new_item_id("missing", "i2"), std::nullopt);
    EXPECT_EQ(rows.get_link_metadata_by_item_id("i2"), std::nullopt);
    EXPECT_EQ(rows.get_link_metadata_by_item_id("i1")->link_is_track, false);  // absent reads back as the column default
}

}
}
