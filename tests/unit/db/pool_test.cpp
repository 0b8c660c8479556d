#include "db/database.hpp"
#include "db/pool.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>
#include <vector>

using namespace corvanta;
using namespace std::chrono_literals;

namespace {

std::string pragma_text(db::Connection& connection, const char* pragma)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection.handle(), pragma, -1, &statement, nullptr);
    std::string value = sqlite3_step(statement) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : "";
    sqlite3_finalize(statement);
    return value;
}

// A temporary table lives only as long as its connection: it tells one
// connection from another.
bool marked(db::PooledConnection& connection)
{
    sqlite3_stmt* statement = nullptr;
    bool found = sqlite3_prepare_v2(connection->handle(), "SELECT 1 FROM temp.mark", -1, &statement, nullptr) == SQLITE_OK;
    sqlite3_finalize(statement);
    return found;
}

// The first checkout switches a new file to the write-ahead log (a synced
// write), so it takes a while on a busy machine.
std::shared_ptr<db::Pool> make_pool(const std::filesystem::path& path, size_t size = 3, std::chrono::milliseconds wait = 5000ms)
{
    auto pool = db::Pool::create({ .path = path.string(), .max_size = size, .checkout_timeout = wait });
    EXPECT_TRUE(pool) << (pool ? "" : pool.error().message);
    return pool ? *pool : nullptr;
}

}

TEST(Pool, OpensAllConnectionsWithTheirSettings)
{
    corvanta::testing::TempDir dir;
    auto pool = make_pool(dir / "a.db");
    EXPECT_EQ(pool->open_connections(), 3u);
    auto connection = pool->checkout();
    ASSERT_TRUE(connection);
    EXPECT_EQ(sqlite3_limit((*connection)->handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1), 32766);
    EXPECT_EQ(sqlite3_busy_timeout((*connection)->handle(), 3000), SQLITE_OK);
}

TEST(Pool, CheckoutTimesOutWhenAllAreOutAndResumesWhenOneReturns)
{
    corvanta::testing::TempDir dir;
    auto pool = make_pool(dir / "a.db", 2);
    ASSERT_TRUE(pool);
    auto first = pool->checkout();
    auto second = pool->checkout();
    ASSERT_TRUE(first && second);
    auto third = pool->checkout(100ms);
    ASSERT_FALSE(third);
    EXPECT_EQ(third.error().kind, ErrorKind::Database);
    EXPECT_EQ(third.error().message, "timed out waiting for connection");

    std::thread giver([&] {
        std::this_thread::sleep_for(20ms);
        auto done = std::move(*first);
    });
    auto fourth = pool->checkout(2000ms);
    giver.join();
    EXPECT_TRUE(fourth);
}

TEST(Pool, ConnectionReturnedInsideATransactionIsDiscarded)
{
    corvanta::testing::TempDir dir;
    auto pool = make_pool(dir / "a.db", 1, 2000ms);
    {
        auto connection = pool->checkout();
        ASSERT_TRUE(connection);
        // A temporary table lives only in its connection: it marks this one.
        ASSERT_TRUE((*connection)->exec_batch("CREATE TABLE t (x INT); CREATE TEMP TABLE mark (x INT);"
                                              " BEGIN IMMEDIATE; INSERT INTO t VALUES (1);"));
    }
    auto next = pool->checkout();
    ASSERT_TRUE(next);
    EXPECT_FALSE((*next)->in_transaction());
    const auto count = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2((*next)->handle(), sql, -1, &statement, nullptr), SQLITE_OK);
        const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    };
    EXPECT_EQ(count("SELECT count(*) FROM temp.sqlite_master WHERE name = 'mark'"), 0) << "the same connection came back";
    // The open transaction died with its connection: nothing was committed.
    EXPECT_EQ(count("SELECT count(*) FROM t"), 0);
}

TEST(Pool, RestoringFailsCheckoutsAtOnce)
{
    corvanta::testing::TempDir dir;
    auto pool = make_pool(dir / "a.db", 2, 5000ms);
    pool->set_restoring(true);
    auto started = std::chrono::steady_clock::now();
    auto connection = pool->checkout();
    EXPECT_FALSE(connection);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1000ms);
    pool->set_restoring(false);
    EXPECT_TRUE(pool->checkout());
}

TEST(Pool, RestoreCheckpointClosesEveryConnectionUntilRestoringEnds)
{
    corvanta::testing::TempDir dir;
    auto pool = make_pool(dir / "a.db", 3, 2000ms);
    {
        auto connection = pool->checkout();
        ASSERT_TRUE(connection);
        ASSERT_TRUE((*connection)->exec_batch("PRAGMA journal_mode=WAL; CREATE TABLE t(v); INSERT INTO t VALUES (1);"));
    }
    auto wal = dir / "a.db-wal";
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    EXPECT_FALSE(pool->checkpoint_and_close()) << "only while restoring";
    pool->set_restoring(true);
    ASSERT_TRUE(pool->checkpoint_and_close());
    EXPECT_EQ(pool->open_connections(), 0u);
    EXPECT_TRUE(!std::filesystem::exists(wal) || std::filesystem::file_size(wal) == 0);
    std::this_thread::sleep_for(600ms); // the maintenance thread would reopen by now
    EXPECT_EQ(pool->open_connections(), 0u);
    pool->set_restoring(false);
    auto connection = pool->checkout();
    ASSERT_TRUE(connection);
}

TEST(Pool, BuildingOnAnUnopenableFileReportsTheCause)
{
    auto pool = db::Pool::create({ .path = "/nonexistent-folder/x/a.db", .max_size = 1, .checkout_timeout = 3000ms });
    ASSERT_FALSE(pool);
    EXPECT_EQ(pool.error().message, "timed out waiting for connection: unable to open database file");
}

// At the deadline the one connection is still being opened (waiting on a
// lock held elsewhere): that is no open connection, and the open may yet fail.
// Opening reads nothing from the file, so a database another program holds
// locked still gets its pool. The first checkout does not wait for the lock
// to apply the journal settings: the caller's own statement meets the lock,
// and the settings come with a checkout after the lock is gone.
TEST(Pool, JournalSettingsOfALockedDatabaseWaitForALaterCheckout)
{
    corvanta::testing::TempDir dir;
    auto path = (dir / "a.db").string();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE t (x); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    auto pool = db::Pool::create({ .path = path, .max_size = 1, .checkout_timeout = 2000ms, .busy_timeout = 300ms });
    ASSERT_TRUE(pool) << pool.error().message;
    {
        auto locked = (*pool)->checkout();
        ASSERT_TRUE(locked) << locked.error().message;
        EXPECT_FALSE((*locked)->exec_batch("SELECT count(*) FROM t"));
        EXPECT_TRUE((*locked)->last_failure_was_busy()) << (*locked)->last_error();
    }
    sqlite3_close_v2(holder);
    auto freed = (*pool)->checkout();
    ASSERT_TRUE(freed) << freed.error().message;
    EXPECT_EQ(pragma_text(**freed, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(pragma_text(**freed, "PRAGMA synchronous"), "1");
}

TEST(Pool, OldPoolLivesOnInItsConnections)
{
    corvanta::testing::TempDir dir;
    auto pool = make_pool(dir / "a.db", 1);
    std::weak_ptr<db::Pool> weak = pool;
    auto connection = pool->checkout();
    ASSERT_TRUE(connection);
    pool.reset();
    EXPECT_FALSE(weak.expired());
    EXPECT_TRUE((*connection)->exec_batch("SELECT 1"));
    connection = std::unexpected(Error("gone"));
    EXPECT_TRUE(weak.expired());
}

// Each database hands out connections of its own pool: none before it is
// opened or while a restore holds it (the Unavailable failure with the text
// the pages are shown), and after a replace those of the new pool, while a
// connection still out finishes on the old one.
TEST(Database, ConnectionsComeFromItsCurrentPool)
{
    corvanta::testing::TempDir dir;
    db::Database first;
    auto closed = first.connection();
    ASSERT_FALSE(closed);
    EXPECT_EQ(closed.error().kind, ErrorKind::Unavailable);
    ASSERT_TRUE(first.open((dir / "a.db").string()));
    db::Database second(make_pool(dir / "b.db", 1));
    EXPECT_EQ(first.pool()->path(), (dir / "a.db").string());
    EXPECT_EQ(second.pool()->path(), (dir / "b.db").string());

    auto held = first.connection();
    ASSERT_TRUE(held);
    std::weak_ptr<db::Pool> old = first.pool();
    first.replace(make_pool(dir / "c.db", 1));
    EXPECT_EQ(first.pool()->path(), (dir / "c.db").string());
    EXPECT_FALSE(old.expired());
    EXPECT_TRUE((*held)->exec_batch("SELECT 1"));
    held = std::unexpected(Error("gone"));
    EXPECT_TRUE(old.expired());

    first.pool()->set_restoring(true);
    auto restoring = first.connection();
    ASSERT_FALSE(restoring);
    EXPECT_EQ(restoring.error().kind, ErrorKind::Unavailable);
    EXPECT_EQ(restoring.error().message, "No connection to the database: the database is being restored");
    EXPECT_TRUE(second.connection());
    first.pool()->set_restoring(false);
    EXPECT_TRUE(first.connection());
}

// A connection handed out after another one changed the schema parses its
// next statement against the current schema, also when that statement's
// triggers connect a full-text table (whose own reads would otherwise drop
// the stale schema in the middle of the parse).
TEST(Pool, CheckedOutConnectionSeesSchemaChangesOfOthers)
{
    corvanta::testing::TempDir dir;
    auto pool = make_pool(dir / "a.db", 2);
    ASSERT_TRUE(pool);
    {
        auto setup = pool->checkout();
        ASSERT_TRUE(setup);
        ASSERT_TRUE((*setup)->exec_batch("CREATE TABLE t (v TEXT); CREATE TABLE stamp (n INT); INSERT INTO stamp VALUES (0);"
                                         "CREATE TRIGGER t_stamp AFTER DELETE ON t BEGIN UPDATE stamp SET n = n + 1; END;"
                                         "CREATE VIRTUAL TABLE t_text USING fts5(v, tokenize = 'trigram');"
                                         "CREATE TRIGGER t_text_delete AFTER DELETE ON t BEGIN DELETE FROM t_text WHERE rowid = old.rowid; END;"
                                         "INSERT INTO t VALUES ('one'), ('two');"));
    }
    auto reader = pool->checkout();
    auto changer = pool->checkout();
    ASSERT_TRUE(reader && changer);
    ASSERT_TRUE((*reader)->exec_batch("SELECT count(*) FROM t"));
    ASSERT_TRUE((*changer)->exec_batch("CREATE TABLE unrelated (x INT)"));
    sqlite3* handle = (*reader)->handle();
    reader = std::unexpected(Error("returned"));
    auto again = pool->checkout();
    ASSERT_TRUE(again);
    ASSERT_EQ((*again)->handle(), handle);
    EXPECT_TRUE((*again)->exec_batch("DELETE FROM t")) << (*again)->last_error();
}

// Each connection gets its journal settings at its first checkout, so all of
// them are checked out at once here.
TEST(Pool, LocalDatabaseWritesAheadWithNormalSync)
{
    corvanta::testing::TempDir dir;
    auto pool = make_pool(dir / "a.db");
    std::vector<db::PooledConnection> connections;
    for (int i = 0; i < 3; ++i) {
        auto connection = pool->checkout();
        ASSERT_TRUE(connection);
        EXPECT_EQ(pragma_text(**connection, "PRAGMA journal_mode"), "wal") << i;
        EXPECT_EQ(pragma_text(**connection, "PRAGMA synchronous"), "1") << i;
        connections.push_back(std::move(*connection));
    }
}

// The connection given back last goes out next, so one caller at a time
// keeps using one warm connection and the others stay untouched.
TEST(Pool, ConnectionGivenBackLastGoesOutFirst)
{
    corvanta::testing::TempDir dir;
    auto pool = make_pool(dir / "a.db");
    {
        auto first = pool->checkout();
        ASSERT_TRUE(first);
        ASSERT_TRUE((*first)->exec_batch("CREATE TEMP TABLE mark (x INT);"));
    }
    for (int round = 0; round < 3; ++round) {
        auto again = pool->checkout();
        ASSERT_TRUE(again);
        EXPECT_TRUE(marked(*again)) << round;
    }
    auto first = pool->checkout();
    auto second = pool->checkout();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(marked(*first));
    EXPECT_FALSE(marked(*second));
}

TEST(Pool, NetworkFileSystemsKeepTheRollbackJournal)
{
    struct Case {
        std::int64_t type;
        db::Journal journal;
    };
    for (auto [type, journal] : std::vector<Case> { { 0xEF53, db::Journal::WriteAhead }, { 0x01021994, db::Journal::WriteAhead },
             { 0x6969, db::Journal::Rollback }, { 0xFF534D42, db::Journal::Rollback }, { 0xFE534D42, db::Journal::Rollback },
             { static_cast<std::int32_t>(0xFF534D42u), db::Journal::Rollback }, { 0x517B, db::Journal::Rollback },
             { 0x65735546, db::Journal::Rollback } })
        EXPECT_EQ(db::journal_for_file_system_type(type), journal) << std::hex << type;
}

TEST(Pool, FileMovedToARollbackFileSystemLeavesWriteAhead)
{
    corvanta::testing::TempDir dir;
    auto path = (dir / "a.db").string();
    // The pool writes ahead from its first checkout on.
    ASSERT_TRUE(make_pool(path, 1)->checkout());
    auto connection = db::Connection::open(path);
    ASSERT_TRUE(connection);
    ASSERT_TRUE(db::apply_journal(**connection, db::Journal::Rollback));
    EXPECT_EQ(pragma_text(**connection, "PRAGMA journal_mode"), "delete");
    EXPECT_EQ(pragma_text(**connection, "PRAGMA synchronous"), "2");
}

// Sweeps are planned from the idle connections' own expiry, so a pool that
// sits unused is not woken every interval; expired connections are still
// replaced, also those that came back while none was idle.
TEST(Pool, ExpiredConnectionsAreReplacedWhenTheirTimeComes)
{
    corvanta::testing::TempDir dir;
    auto created = db::Pool::create({ .path = (dir / "a.db").string(), .max_size = 2, .checkout_timeout = 5000ms,
        .idle_timeout = 100ms, .maintenance_interval = 20ms });
    ASSERT_TRUE(created);
    auto pool = *created;
    {
        // Both out: the sweeper has nothing idle to plan for until they return.
        auto first = pool->checkout();
        auto second = pool->checkout();
        ASSERT_TRUE(first && second);
        for (auto* connection : { &*first, &*second })
            ASSERT_TRUE((*connection)->exec_batch("CREATE TEMP TABLE mark (x INT);"));
        // Past the sweep planned for them when they were opened.
        std::this_thread::sleep_for(300ms);
    }
    int still_marked = 2;
    for (int round = 0; round < 20 && still_marked > 0; ++round) {
        std::this_thread::sleep_for(300ms);
        auto first = pool->checkout();
        auto second = pool->checkout();
        ASSERT_TRUE(first && second);
        still_marked = int(marked(*first)) + int(marked(*second));
    }
    EXPECT_EQ(still_marked, 0);
    EXPECT_EQ(pool->open_connections(), 2u);
}
