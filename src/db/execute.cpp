/*
 * Takes SQL from text to a finished run: prepare it or fetch it from the connection's cache, bind
 * the values, step once and report the changed rows. A PreparedStatement handle ends the run on
 * success and failure alike, through its destructor. Cached statements belong to the connection,
 * which finalises them when it closes, so a handle must not outlive its connection.
 */
#include "db/execute.hpp"

#include <climits>
#include <cstring>
#include <sqlite3.h>
#include <utility>
#include <variant>

namespace corvanta::db {

namespace {

Result<sqlite3_stmt*> prepare_text(Connection& connection, std::string_view sql, unsigned flags)
{
    // SQLite takes the length as an int, so a longer text is refused before the cast below could
    // change its size.
    if (sql.size() > static_cast<std::size_t>(INT_MAX))
        return fail(ErrorKind::Database, "out of range integral type conversion attempted");
    // SQLite stops reading at a NUL even when the given length goes further, so without this check
    // only the text before it would be compiled. The reported position counts from zero.
    if (auto position = sql.find('\0'); position != std::string_view::npos)
        return fail(ErrorKind::Database, "nul byte found in provided data at position: " + std::to_string(position));
    sqlite3_stmt* prepared = nullptr;
    connection.count_prepared();
    if (sqlite3_prepare_v3(connection.handle(), sql.data(), static_cast<int>(sql.size()), flags, &prepared, nullptr) != SQLITE_OK)
        return std::unexpected(database_error(connection));
    // SQLite answers OK with a null statement when the text is empty or holds only comments; that
    // becomes an error here, so callers never step a null pointer.
    if (!prepared)
        return fail(ErrorKind::Invalid, std::string(empty_query_message));
    return prepared;
}

int bind_value(sqlite3_stmt* statement, int position, const schema::Value& value)
{
    struct Binder {
        sqlite3_stmt* statement;
        int position;
        int operator()(std::monostate) const { return sqlite3_bind_null(statement, position); }
        int operator()(std::int64_t number) const { return sqlite3_bind_int64(statement, position, number); }
        int operator()(double number) const { return sqlite3_bind_double(statement, position, number); }
        int operator()(const std::string& text) const
        {
            // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the value must
            // stay unchanged in place until release() ends the run.
            return sqlite3_bind_text64(statement, position, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        int operator()(const schema::Blob& bytes) const
        {
            // A zero-length blob still binds as a blob, not as NULL.
            static const std::uint8_t empty = 0;
            return sqlite3_bind_blob64(statement, position, bytes.empty() ? &empty : bytes.data(), bytes.size(), SQLITE_STATIC);
        }
    };
    return std::visit(Binder{statement, position}, value);
}

Status bind_all(Connection& connection, sqlite3_stmt* statement, std::span<const schema::Value> values)
{
    // SQLite numbers parameters from 1, so values[0] goes to position 1. A value beyond the last
    // placeholder fails the bind, while a placeholder left without a value reads as NULL.
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (bind_value(statement, static_cast<int>(index + 1), values[index]) != SQLITE_OK)
            return std::unexpected(database_error(connection));
    }
    return {};
}

// A row counts as success too, but nothing reads it or steps further. The count is that of the
// connection's latest INSERT, UPDATE or DELETE: a CREATE TABLE run after a DELETE of 3 rows still
// answers 3.
Result<std::uint64_t> step_once(Connection& connection, const PreparedStatement& prepared)
{
    int code = sqlite3_step(prepared.get());
    if (code != SQLITE_DONE && code != SQLITE_ROW)
        return std::unexpected(database_error(connection));
    return static_cast<std::uint64_t>(sqlite3_changes64(connection.handle()));
}

}

Error database_error(const Connection& connection) { return Error(ErrorKind::Database, connection.last_error()); }

// The source is left null, so its destructor releases nothing and the statement has one owner.
PreparedStatement::PreparedStatement(PreparedStatement&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)), m_owned(other.m_owned)
{
}

PreparedStatement& PreparedStatement::operator=(PreparedStatement&& other) noexcept
{
    // Without this test a self-move would release the statement that it is meant to keep.
    if (this != &other) {
        release();
        m_statement = std::exchange(other.m_statement, nullptr);
        m_owned = other.m_owned;
    }
    return *this;
}

PreparedStatement::~PreparedStatement() { release(); }

void PreparedStatement::release()
{
    if (!m_statement)
        return;
    if (m_owned) {
        sqlite3_finalize(m_statement);
    } else {
        // Resetting alone keeps the bound values, so the bindings are cleared as well; otherwise
        // the cached statement would still point at the caller's texts and blobs.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    m_statement = nullptr;
}

// A cacheable text has one shared statement per connection, so two handles for the same SQL must
// not be in use at once: the second would rebind the first.
Result<PreparedStatement> prepare_bound(Connection& connection, const schema::Statement& statement)
{
    sqlite3_stmt* cached = statement.cacheable ? connection.cached_statement(statement.sql) : nullptr;
    if (!cached) {
        unsigned flags = statement.cacheable ? SQLITE_PREPARE_PERSISTENT : 0;
        cached = TRY(prepare_text(connection, statement.sql, flags));
        if (statement.cacheable)
            connection.cache_statement(statement.sql, cached);
    }
    // Wrapped before binding, so that a failed bind still finalises a one-off statement or resets
    // the cached one on return.
    PreparedStatement prepared(cached, !statement.cacheable);
    TRY_STATUS(bind_all(connection, prepared.get(), statement.binds));
    return prepared;
}

Result<std::uint64_t> execute(Connection& connection, const schema::Statement& statement)
{
    auto prepared = TRY(prepare_bound(connection, statement));
    return step_once(connection, prepared);
}

// A building error is passed on as it is, before the connection is touched.
Result<std::uint64_t> execute(Connection& connection, const Result<schema::Statement>& statement)
{
    if (!statement)
        return std::unexpected(statement.error());
    return execute(connection, *statement);
}

Result<std::uint64_t> execute_raw(Connection& connection, std::string_view sql, std::span<const schema::Value> values)
{
    // Marked as owned, so the statement is finalised when this function returns.
    PreparedStatement prepared(TRY(prepare_text(connection, sql, 0)), true);
    TRY_STATUS(bind_all(connection, prepared.get(), values));
    return step_once(connection, prepared);
}

}
