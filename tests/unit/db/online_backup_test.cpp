/*
 * Copies a live SQLite database while another connection is writing to it, and checks that the
 * copy holds only committed rows. It also checks that opening read-only does not create a file,
 * and that a damaged file is found on first reading. The tests write through plain SQLite and read
 * through the functions under test.
 */
#include "db/online_backup.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace corvanta::testing {
namespace {

void run_sql(sqlite3* connection, const char* sql) { ASSERT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

// A failed opening comes back as the only entry, so the failing comparison shows its cause.
std::vector<std::string> notes(const std::filesystem::path& path)
{
    auto connection = db::open_read_only(path);
    if (!connection)
        return { "cannot open: " + connection.error().message };
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2((*connection)->handle(), "SELECT value FROM notes ORDER BY rowid", -1, &statement, nullptr);
    std::vector<std::string> values;
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return values;
}

TEST(OnlineBackup, CopiesTheCommittedContentWhileAWriterIsMidTransaction)
{
    TempDir dir;
    auto path = dir / "live.db";
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
    // Automatic checkpoints are off, so the committed row may sit in the write-ahead log alone;
    // copying just the main file would miss it.
    run_sql(writer, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE notes(value TEXT);"
                    "INSERT INTO notes VALUES('committed'); BEGIN; INSERT INTO notes VALUES('pending');");
    auto source = db::open_read_only(path);
    ASSERT_TRUE(source) << source.error().message;
    auto copied = db::backup_to(**source, dir / "copy.db");
    // The pending row is committed only after the copy, and the writer is closed before the
    // assertion that could end the test.
    run_sql(writer, "COMMIT;");
    sqlite3_close(writer);
    ASSERT_TRUE(copied) << copied.error().message;
    EXPECT_EQ(notes(dir / "copy.db"), std::vector<std::string> { "committed" });
    auto copy = db::open_read_only(dir / "copy.db");
    ASSERT_TRUE(copy);
    EXPECT_TRUE(db::integrity_check(**copy));
}

TEST(OnlineBackup, ReadOnlyOpeningNeverCreatesAndChecksFindDamage)
{
    TempDir dir;
    auto missing = db::open_read_only(dir / "missing.db");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::Io);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.db"));

    // Opening this file succeeds, so both the integrity check and the size query have to report
    // the damage themselves.
    write_file(dir / "text.db", "not a database at all, just text");
    auto text = db::open_read_only(dir / "text.db");
    ASSERT_TRUE(text) << "SQLite reads the header only on first use";
    auto checked = db::integrity_check(**text);
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error().message, "file is not a database");
    auto bytes = db::database_bytes(**text);
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.error().kind, ErrorKind::Database);
}

}
}
