/*
 * Copies whole databases and checks them. copy_pages does the work for both kinds of destination:
 * backup_to gives it a file and then syncs that file, copy_into_memory gives it a private
 * in-memory database. database_bytes builds on the latter and serializes the copy, not the source.
 */
#include "db/online_backup.hpp"

#include "db/row_cursor.hpp"
#include "support/files.hpp"

#include <chrono>
#include <fcntl.h>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace corvanta::db {

namespace {

constexpr int busy_timeout_ms = 5000;
constexpr int busy_tries = 30;
// With 30 tries, the pauses add up to about 3 seconds before a copy gives up.
constexpr auto busy_pause = std::chrono::milliseconds(100);

// Copies all pages in one step, so the copy comes from one read transaction;
// a writer holding the lock makes the step answer busy, and it is tried again.
Status copy_pages(Connection& source, Connection& destination)
{
    sqlite3_backup* backup = sqlite3_backup_init(destination.handle(), "main", source.handle(), "main");
    if (!backup)
        return fail(ErrorKind::Database, destination.last_error());
    int code = SQLITE_OK;
    for (int tries = 0; tries < busy_tries; ++tries) {
        // A page count of -1 asks for all remaining pages, so success is SQLITE_DONE, not
        // SQLITE_OK.
        code = sqlite3_backup_step(backup, -1);
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED)
            break;
        std::this_thread::sleep_for(busy_pause);
    }
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE)
        return fail(ErrorKind::Database, sqlite3_errstr(code));
    return {};
}

Status sync_file(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(ErrorKind::Io, system_error_text(errno));
    int synced = ::fsync(fd);
    // close may overwrite errno, so the value left by fsync is saved first.
    int saved = errno;
    ::close(fd);
    return synced == 0 ? Status {} : fail(ErrorKind::Io, system_error_text(saved));
}

}

Result<std::unique_ptr<Connection>> open_read_only(const std::filesystem::path& path)
{
    auto connection = Connection::open(path.string(), OpenMode::ReadOnly);
    if (!connection)
        return fail(ErrorKind::Io, connection.error().message);
    sqlite3_busy_timeout((*connection)->handle(), busy_timeout_ms);
    return connection;
}

Status backup_to(Connection& source, const std::filesystem::path& target)
{
    {
        // The inner scope closes the destination before the sync, so whatever closing still writes
        // is covered by it.
        auto destination = TRY(Connection::open(target.string(), OpenMode::ReadWrite));
        TRY_STATUS(copy_pages(source, *destination));
    }
    return sync_file(target);
}

Result<std::unique_ptr<Connection>> copy_into_memory(Connection& source)
{
    auto copy = TRY(Connection::open(":memory:"));
    TRY_STATUS(copy_pages(source, *copy));
    return copy;
}

Result<std::string> database_bytes(Connection& source)
{
    auto copy = TRY(copy_into_memory(source));
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(copy->handle(), "main", &size, 0);
    // A null result with size zero means an empty database, not a failure; only null with a
    // nonzero size is treated as lack of memory.
    if (!bytes && size == 0)
        return std::string();
    if (!bytes)
        return fail(ErrorKind::Database, "out of memory while copying the database");
    std::string content(reinterpret_cast<const char*>(bytes), size_t(size));
    sqlite3_free(bytes);
    return content;
}

Status integrity_check(Connection& connection)
{
    auto findings = TRY(load_rows(connection, schema::Statement { "PRAGMA quick_check", {} }, read_first_column<std::string>));
    // quick_check answers a single row "ok" when it finds no problem, and otherwise one row per
    // finding.
    if (findings.size() != 1 || findings.front() != "ok")
        return fail(ErrorKind::Database, findings.empty() ? std::string("the quick check gave no answer") : findings.front());
    return {};
}

}
