#pragma once
// Running built statements on a connection: the prepared form comes from the
// connection's cache (by SQL text) or is prepared for this one run, the values
// are bound in placeholder order, and ending the run resets the statement and
// drops every binding, so a cached statement refers to no caller memory.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "db/connection.hpp"
#include "schema/sql_render.hpp"

namespace corvanta::db {

inline constexpr std::string_view empty_query_message = "Detected an empty query. These are not supported by your database system";

// A prepared statement in use: borrowed from the cache or owned for one run.
class PreparedStatement {
public:
    PreparedStatement(sqlite3_stmt* statement, bool owned) : m_statement(statement), m_owned(owned) {}
    PreparedStatement(PreparedStatement&& other) noexcept;
    PreparedStatement& operator=(PreparedStatement&& other) noexcept;
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    ~PreparedStatement();

    sqlite3_stmt* get() const { return m_statement; }

private:
    void release();
    sqlite3_stmt* m_statement = nullptr;
    bool m_owned = false;
};

// Prepares (or takes from the cache) and binds. The statement's texts and blobs
// are bound in place, so `statement` must outlive the returned handle.
Result<PreparedStatement> prepare_bound(Connection& connection, const schema::Statement& statement);

// Runs a statement once and answers the number of rows it changed.
Result<std::uint64_t> execute(Connection& connection, const schema::Statement& statement);
// The same for a statement whose building may have failed (empty changesets).
Result<std::uint64_t> execute(Connection& connection, const Result<schema::Statement>& statement);

// Raw SQL text with numbered parameters (?1, $1 …) bound from `values`; never cached.
Result<std::uint64_t> execute_raw(Connection& connection, std::string_view sql, std::span<const schema::Value> values);

// Id lists run in chunks of this many ids: one statement would fail past
// SQLite's limit of 32,766 bound values.
inline constexpr std::size_t id_chunk_size = 500;

// Runs `run(chunk)` for consecutive chunks of `ids` (once with an empty span
// for an empty list) and adds up the changed rows; stops at the first failure.
template<typename Run>
Result<std::uint64_t> for_each_id_chunk(std::span<const std::string> ids, Run&& run)
{
    std::uint64_t changed = 0;
    std::size_t start = 0;
    do {
        auto chunk = ids.subspan(start, std::min(id_chunk_size, ids.size() - start));
        changed += TRY(run(chunk));
        start += chunk.size();
    } while (start < ids.size());
    return changed;
}

// Runs the statement `make(chunk)` builds for each chunk of `ids`, adding up
// the changed rows:
//
//   db::execute_in_chunks(connection, ids, schema::delete_items_by_ids_stmt);
template<typename Make>
Result<std::uint64_t> execute_in_chunks(Connection& connection, std::span<const std::string> ids, Make&& make)
{
    return for_each_id_chunk(ids, [&](std::span<const std::string> chunk) { return execute(connection, make(chunk)); });
}

// The failure for SQLite's last error on this connection.
Error database_error(const Connection& connection);

}
