/*
 * Runs the database migrations against real SQLite files in a temporary folder: on a new file, on
 * a partly migrated one, with failing migrations, on tables without bookkeeping and from several
 * threads at once. Applied versions are recorded in schema_migrations, and a run returns the
 * versions it applied itself, in order. A version is the date part of the migration's name without
 * its hyphens, so 2020-01-02-000000_broken becomes 20200102000000.
 */
#include "db/connection.hpp"
#include "db/migrations.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <barrier>
#include <sqlite3.h>
#include <thread>

using namespace corvanta;

namespace {

// Returns the first column of the first row as an integer, so it serves for a stored value as well
// as a count. A failed statement or an empty result gives -1, which no expected value here equals.
int64_t count(db::Connection& connection, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(connection.handle(), sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    int64_t value = -1;
    if (sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

class MigrationsTest : public ::testing::Test {
protected:
    // Opening the same name again within a test reaches the same file, which lets several
    // connections share one database.
    std::unique_ptr<db::Connection> open(const std::string& name = "test.db")
    {
        auto connection = db::Connection::open((m_dir / name).string());
        EXPECT_TRUE(connection);
        return std::move(*connection);
    }
    corvanta::testing::TempDir m_dir;
};

}

TEST_F(MigrationsTest, FreshDatabaseGetsEverySchemaAndSeedRow)
{
    auto connection = open();
    auto applied = db::apply_built_in_migrations(*connection);
    ASSERT_TRUE(applied) << applied.error().message;
    EXPECT_EQ(*applied, (std::vector<std::string> { "20230805153510", "20230805230732", "20230807141400", "20231024164344",
                            "20240626160020", "20240629010924", "20240730220029" }));

    // The seven schema_migrations rows match the seven versions returned above. A zero still
    // proves something: the table exists, as a missing one would give -1.
    const std::pair<const char*, int64_t> rows[] = {
        { "schema_migrations", 7 }, { "collections", 3 }, { "clipboard_history", 2 }, { "settings", 37 },
        { "items", 26 }, { "collection_menu", 4 }, { "tabs", 2 }, { "collection_clips", 22 }, { "link_metadata", 0 },
    };
    for (auto [table, expected] : rows)
        EXPECT_EQ(count(*connection, std::string("SELECT count(*) FROM ") + table), expected) << table;

    const std::pair<const char*, int64_t> columns[] = {
        { "collections", 10 }, { "items", 61 }, { "tabs", 10 }, { "collection_menu", 4 },
        { "collection_clips", 5 }, { "clipboard_history", 34 }, { "settings", 4 }, { "link_metadata", 14 },
    };
    for (auto [table, expected] : columns)
        EXPECT_EQ(count(*connection, std::string("SELECT count(*) FROM pragma_table_info('") + table + "')"), expected) << table;
    EXPECT_EQ(count(*connection, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN ('idx_image_hash', 'idx_value_hash')"), 2);
    // Seed details that readers depend on.
    EXPECT_EQ(count(*connection, "SELECT count(*) FROM clipboard_history WHERE pinned_order_number IS NULL"), 2);
    EXPECT_EQ(count(*connection, "SELECT count(*) FROM settings WHERE value_text = '' "), 6);
    EXPECT_EQ(count(*connection, "SELECT created_at FROM items WHERE item_id = 'ZSHe2S5w6XAU0OOhHBAsn'"), 1685592000);

    // A second run finds each version recorded and applies nothing, so running the migrations at
    // every start does no harm.
    auto again = db::apply_built_in_migrations(*connection);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->empty());
}

TEST_F(MigrationsTest, PartialDatabaseGetsOnlyTheMissingOnes)
{
    auto connection = open();
    std::vector<db::Migration> first_four(db::built_in_migrations().begin(), db::built_in_migrations().begin() + 4);
    ASSERT_TRUE(db::apply_migrations(*connection, first_four));
    // A version that is not among the built-in ones is neither an error nor counted as progress.
    // The table now holds five rows, yet three migrations are due, 7 - 4 and not 7 - 5, because
    // versions are matched one by one.
    ASSERT_TRUE(connection->exec_batch("INSERT INTO schema_migrations (version) VALUES ('19990101000000')"));

    auto applied = db::apply_built_in_migrations(*connection);
    ASSERT_TRUE(applied) << applied.error().message;
    EXPECT_EQ(*applied, (std::vector<std::string> { "20240626160020", "20240629010924", "20240730220029" }));
    EXPECT_EQ(count(*connection, "SELECT count(*) FROM items WHERE item_options IS NULL"), 26);
}

TEST_F(MigrationsTest, FailingMigrationRollsBackAndStopsTheRun)
{
    auto connection = open();
    std::vector<db::Migration> migrations = {
        { "2020-01-01-000000_first", "CREATE TABLE a (x INT);", "", true },
        { "2020-01-02-000000_broken", "CREATE TABLE b (x INT); INSERT INTO missing VALUES (1);", "", true },
        { "2020-01-03-000000_later", "CREATE TABLE c (x INT);", "", true },
    };
    auto applied = db::apply_migrations(*connection, migrations);
    ASSERT_FALSE(applied);
    EXPECT_EQ(applied.error().message, "Failed to run 20200102000000 with: no such table: missing");
    // Only a is left: b was rolled back together with the failed insert, and c was not tried.
    EXPECT_EQ(count(*connection, "SELECT count(*) FROM sqlite_master WHERE name IN ('a', 'b', 'c')"), 1);
    EXPECT_EQ(count(*connection, "SELECT count(*) FROM schema_migrations"), 1);
    // A transaction left open would hold its lock and break the next run on this connection, which
    // follows below.
    EXPECT_FALSE(connection->in_transaction());

    // SQL of nothing but white space is refused instead of being recorded as applied.
    auto empty = db::apply_migrations(*connection, { { "2020-01-04-000000_empty", " \n ", "", true } });
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().message, "Failed to run 20200104000000 with: Attempted to run an empty migration.");
}

TEST_F(MigrationsTest, TablesWithoutBookkeepingFailTheFirstMigration)
{
    auto connection = open();
    // With no recorded versions the runner takes the file for a new one and starts at the first
    // migration, whose CREATE TABLE then meets the existing table. The error stops the run, and no
    // items table is left behind.
    ASSERT_TRUE(connection->exec_batch("CREATE TABLE collections (x INT)"));
    auto applied = db::apply_built_in_migrations(*connection);
    ASSERT_FALSE(applied);
    EXPECT_EQ(applied.error().message, "Failed to run 20230805153510 with: table collections already exists");
    EXPECT_EQ(count(*connection, "SELECT count(*) FROM sqlite_master WHERE name = 'items'"), 0);
}

// Programs starting at once on a new data folder: each migration runs
// once, and neither runner fails on the other's tables.
TEST_F(MigrationsTest, RunnersStartingTogetherApplyEachMigrationOnce)
{
    // Whether the runners really collide depends on timing, so the race is repeated, each round on
    // a new file.
    for (int round = 0; round < 20; ++round) {
        std::string name = "together" + std::to_string(round) + ".db";
        std::array<Result<std::vector<std::string>>, 4> results;
        // The count must equal the number of runners, or those waiting would never be released.
        std::barrier start(4);
        std::vector<std::thread> runners;
        for (auto& result : results)
            runners.emplace_back([&] {
                auto connection = open(name);
                // Lets a runner wait up to ten seconds for another's lock instead of failing at
                // once with a busy error.
                ASSERT_TRUE(connection->exec_batch("PRAGMA busy_timeout = 10000"));
                start.arrive_and_wait();
                // Each thread writes only its own slot, and the slots are read after all threads
                // have been joined, so no lock is needed.
                result = db::apply_built_in_migrations(*connection);
            });
        for (auto& runner : runners)
            runner.join();
        std::size_t applied = 0;
        for (const auto& result : results) {
            ASSERT_TRUE(result) << "round " << round << ": " << result.error().message;
            applied += result->size();
        }
        // How the work is shared out is left open: one runner may apply all seven, or two may
        // split them 3 and 4. Only the sum is fixed, and a migration run twice would raise it.
        EXPECT_EQ(applied, 7u) << "round " << round;
        EXPECT_EQ(count(*open(name), "SELECT count(*) FROM collections"), 3) << "round " << round;
    }
}
