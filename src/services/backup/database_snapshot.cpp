#include "services/backup/database_snapshot.hpp"

#include <chrono>
#include <memory>
#include <sqlite3.h>
#include <thread>

namespace corvanta::backup {

namespace {

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

constexpr int busy_timeout_ms = 5000;
constexpr int busy_retries = 20;

std::string sqlite_text(sqlite3* connection, int code)
{
    return connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
}

Result<Connection> open_connection(const std::filesystem::path& path, int flags)
{
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection connection(raw, sqlite3_close);
    if (code != SQLITE_OK)
        return fail(ErrorKind::Io, sqlite_text(raw, code));
    sqlite3_busy_timeout(raw, busy_timeout_ms);
    return connection;
}

// Copies all pages in one step, so the copy comes from one read transaction;
// a writer holding the lock makes the step answer busy, and it is tried again.
Status copy_pages(sqlite3* source, sqlite3* destination)
{
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup)
        return fail(ErrorKind::Database, sqlite3_errmsg(destination));
    int code = SQLITE_OK;
    for (int attempt = 0; attempt < busy_retries; ++attempt) {
        code = sqlite3_backup_step(backup, -1);
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE)
        return fail(ErrorKind::Database, sqlite3_errstr(code));
    return {};
}

}

Result<std::string> snapshot_database(const std::filesystem::path& database_path)
{
    auto source = TRY(open_connection(database_path, SQLITE_OPEN_READONLY));
    // An in-memory copy keeps the pages exactly as they are: unlike a file
    // destination it does not bump the change counter in the header.
    auto copy = TRY(open_connection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    TRY_STATUS(copy_pages(source.get(), copy.get()));
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(copy.get(), "main", &size, 0);
    if (!bytes && size == 0)
        return std::string();
    if (!bytes)
        return fail(ErrorKind::Database, "out of memory while copying the database");
    std::string content(reinterpret_cast<const char*>(bytes), size_t(size));
    sqlite3_free(bytes);
    return content;
}

}
