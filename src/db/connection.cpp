#include "db/connection.hpp"

#include <sqlite3.h>

namespace corvanta::db {

namespace {

// Set before SQLite's first use in the process. Each connection's page cache
// then takes memory page by page as it reads, instead of a block for twenty
// pages at its first read: most of the pool's connections read little.
void configure_library()
{
    static const bool configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
    (void)configured;
}

}

Result<std::unique_ptr<Connection>> Connection::open(const std::string& path, OpenMode mode)
{
    configure_library();
    sqlite3* handle = nullptr;
    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX
                                           : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (code != SQLITE_OK) {
        std::string text = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code);
        sqlite3_close_v2(handle);
        return fail(ErrorKind::Database, text);
    }
    sqlite3_extended_result_codes(handle, 1);
    return std::unique_ptr<Connection>(new Connection(handle));
}

Connection::~Connection()
{
    for (auto& [sql, statement] : m_cache)
        sqlite3_finalize(statement);
    // Closing discards a transaction that was left open.
    sqlite3_close_v2(m_handle);
}

Status Connection::exec_batch(const std::string& sql)
{
    char* message = nullptr;
    int code = sqlite3_exec(m_handle, sql.c_str(), nullptr, nullptr, &message);
    if (code == SQLITE_OK)
        return {};
    std::string text = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    return fail(ErrorKind::Database, text);
}

bool Connection::in_transaction() const { return sqlite3_get_autocommit(m_handle) == 0; }

std::string Connection::last_error() const { return sqlite3_errmsg(m_handle); }

bool Connection::last_failure_was_busy() const
{
    int code = sqlite3_errcode(m_handle) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool Connection::last_failure_was_constraint() const { return (sqlite3_errcode(m_handle) & 0xff) == SQLITE_CONSTRAINT; }

sqlite3_stmt* Connection::cached_statement(const std::string& sql) const
{
    auto found = m_cache.find(sql);
    return found == m_cache.end() ? nullptr : found->second;
}

void Connection::cache_statement(const std::string& sql, sqlite3_stmt* statement) { m_cache.emplace(sql, statement); }

}
