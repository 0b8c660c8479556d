// Statement execution: the per-connection cache, binding, and the failures.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "database_fixture.hpp"
#include "db/row_cursor.hpp"
#include "schema/collection_statements.hpp"
#include "schema/history_statements.hpp"
#include "schema/link_metadata_statements.hpp"
#include "schema/settings_statements.hpp"

namespace corvanta::db {
namespace {

using testing::MigratedDatabase;

// Each case gets its own migrated database. The fixture empties clipboard_history and
// link_metadata, but other tables, such as collections, keep the rows the migrations put in.
class Execution : public MigratedDatabase {};

TEST_F(Execution, FixedStatementsArePreparedOncePerConnection)
{
    // The migrations have already run on this connection, so the counters are compared as
    // differences from here on.
    auto before = connection().prepared_count();
    ASSERT_TRUE(execute(connection(), schema::delete_tab_by_id_stmt("t1")));
    ASSERT_TRUE(execute(connection(), schema::delete_tab_by_id_stmt("t2")));
    // The id is bound and not part of the text, so both deletes share one prepared statement.
    EXPECT_EQ(connection().prepared_count() - before, 1u);

    auto second = open_second();
    ASSERT_TRUE(execute(*second, schema::delete_tab_by_id_stmt("t1")));
    // The second connection ran no migrations, so its count starts at zero and can be checked
    // directly. The 1 shows that it prepared its own copy instead of sharing the first
    // connection's cache.
    EXPECT_EQ(second->prepared_count(), 1u);
}

TEST_F(Execution, InsertsAreCachedPerColumnCombination)
{
    auto entries = connection().cached_statement_count();
    // The statement text depends on which fields have a value. "a" and "c" both set the boolean
    // and share one entry, "b" sets the text and needs another, which makes two entries for three
    // inserts.
    ASSERT_TRUE(db::execute(connection(), schema::insert_setting_stmt({"a", std::nullopt, true, std::nullopt})));
    ASSERT_TRUE(db::execute(connection(), schema::insert_setting_stmt({"b", "text", std::nullopt, std::nullopt})));
    ASSERT_TRUE(db::execute(connection(), schema::insert_setting_stmt({"c", std::nullopt, false, std::nullopt})));
    EXPECT_EQ(connection().cached_statement_count() - entries, 2u);
}

TEST_F(Execution, UpdatesAndFilledInListsAreNeverCached)
{
    auto entries = connection().cached_statement_count();
    std::vector<std::string> ids = {"x", "y", "z"};
    // No history row has these ids. Both calls still succeed, since matching nothing is not an
    // error.
    ASSERT_TRUE(db::execute(connection(), schema::update_history_pin_stmt(true, 1, "x")));
    ASSERT_TRUE(db::execute_in_chunks(connection(), ids, schema::delete_clipboard_history_by_ids_stmt));
    EXPECT_EQ(connection().cached_statement_count(), entries);
    // An empty list still runs one statement. With no ids to fill in, its text is the same each
    // time, which is why this one does enter the cache.
    ASSERT_TRUE(db::execute_in_chunks(connection(), {}, schema::delete_clipboard_history_by_ids_stmt));
    EXPECT_EQ(connection().cached_statement_count(), entries + 1); // the "1=0" text
}

TEST_F(Execution, AnEmptyChangesetRunsNothing)
{
    auto before = connection().prepared_count();
    // The error comes back before anything is prepared, so the counter stays put even though an id
    // was given.
    auto refused = db::execute(connection(), schema::update_clipboard_history_by_ids_stmt({}, std::vector<std::string>{"h1"}));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "There are no changes to save. This query cannot be built");
    EXPECT_EQ(connection().prepared_count(), before);
}

TEST_F(Execution, FailuresCarrySqliteTextAndLeaveTheConnectionUsable)
{
    ASSERT_TRUE(db::execute(connection(), schema::insert_clipboard_history_stmt(testing::history_entry("dup", 1))));
    auto again = db::execute(connection(), schema::insert_clipboard_history_stmt(testing::history_entry("dup", 2)));
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().kind, ErrorKind::Database);
    EXPECT_EQ(again.error().message, "UNIQUE constraint failed: clipboard_history.history_id");
    // The same cached insert binds only its own values next time.
    ASSERT_TRUE(db::execute(connection(), schema::insert_clipboard_history_stmt(testing::history_entry("other", 3))));
    // The failed insert before it carried 2. A cached statement that kept old bindings would store
    // that value instead of 3.
    EXPECT_EQ(db::load_first(connection(), schema::select_clipboard_history_by_id_stmt("other"))->updated_at, 3);

    auto broken = execute(connection(), schema::Statement{"SELECT x FROM nowhere", {}, true});
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().message, "no such table: nowhere");
    // SQLite reports no error for text that holds only a comment; it just yields no statement. The
    // execution code has to notice that itself and turn it into this error.
    auto empty = execute(connection(), schema::Statement{"  -- only a comment", {}, false});
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().message, "Detected an empty query. These are not supported by your database system");
    // The explicit length of 10 keeps the nul inside the string. "SELECT 1" fills positions 0 to
    // 7, so the nul sits at 8, the position named in the message.
    auto nul = execute(connection(), schema::Statement{std::string("SELECT 1\0x", 10), {}, false});
    ASSERT_FALSE(nul);
    EXPECT_EQ(nul.error().message, "nul byte found in provided data at position: 8");
}

TEST_F(Execution, ValuesAreBoundNeverSpliced)
{
    // Quotes, a comment marker, a backtick and a question mark would each change the SQL if the
    // value were pasted into it. It is used as both name and text, and must come back unchanged.
    std::string hostile = "x'); DROP TABLE settings; -- `?`";
    ASSERT_TRUE(db::execute(connection(), schema::insert_setting_stmt({hostile, hostile, std::nullopt, std::nullopt})));
    auto rows = db::load_rows(connection(), schema::select_all_settings_stmt());
    ASSERT_TRUE(rows);
    auto found = std::find_if(rows->begin(), rows->end(), [&](const auto& setting) { return setting.name == hostile; });
    ASSERT_NE(found, rows->end());
    EXPECT_EQ(found->value_text, hostile);
}

TEST_F(Execution, RawSelectionBindsItsNumberedParameter)
{
    // The result is the number of rows touched. It is 3 although only one collection ends up
    // selected, so the statement also writes the rows it unselects.
    auto first = execute_raw(connection(), schema::mark_selected_collection_sql, std::vector<schema::Value>{schema::value_of("5EoJsePkXxUqby3BvrzKk")});
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ(*first, 3u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM collections WHERE is_selected = 1 AND collection_id = '5EoJsePkXxUqby3BvrzKk'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM collections WHERE is_selected = 1"), 1);
    // An id that matches no collection is not refused: it clears the selection everywhere.
    ASSERT_TRUE(execute_raw(connection(), schema::mark_selected_collection_sql, std::vector<schema::Value>{schema::value_of("none")}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM collections WHERE is_selected = 1"), 0);
}

TEST_F(Execution, IdListsBeyondSqliteVariableLimitRunInChunks)
{
    // Every third of the 600 rows gets a link row, from h0 to h597, which gives the 200 expected
    // below.
    add_history(600, 0, 3);
    std::vector<std::string> ids;
    // 40,000 ids exceed SQLite's default limit of 32,766 variables in one statement. Only the
    // first 600 exist, so the totals below also show that the counts are added up over all chunks.
    for (int index = 0; index < 40'000; ++index)
        ids.push_back("h" + std::to_string(index));
    auto images = db::load_rows_in_chunks(connection(), ids, schema::select_history_images_by_ids_stmt);
    ASSERT_TRUE(images) << images.error().message;
    auto links = db::execute_in_chunks(connection(), ids, schema::delete_link_metadata_by_history_ids_stmt);
    ASSERT_TRUE(links) << links.error().message;
    EXPECT_EQ(*links, 200u);
    auto deleted = db::execute_in_chunks(connection(), ids, schema::delete_clipboard_history_by_ids_stmt);
    ASSERT_TRUE(deleted) << deleted.error().message;
    EXPECT_EQ(*deleted, 600u);
}

}
}
