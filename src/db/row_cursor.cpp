/*
 * Drives a prepared SELECT row by row and turns SQLite's step codes and decode errors into the
 * program's own results.
 */
#include "db/row_cursor.hpp"

#include <sqlite3.h>

namespace corvanta::db {

RowCursor::RowCursor(Connection& connection, schema::Statement statement, PreparedStatement prepared)
    : m_connection(&connection), m_statement(std::move(statement)), m_prepared(std::move(prepared))
{
}

Result<bool> RowCursor::step()
{
    // Once the rows have ended or a step has failed the cursor stays finished, because another
    // sqlite3_step could run the statement again from its first row.
    if (m_finished)
        return false;
    int code = sqlite3_step(m_prepared.get());
    if (code == SQLITE_ROW)
        return true;
    m_finished = true;
    if (code == SQLITE_DONE)
        return false;
    return std::unexpected(database_error(*m_connection));
}

Row RowCursor::row() const { return Row(m_prepared.get(), 0, sqlite3_column_count(m_prepared.get())); }

Result<RowCursor> open_cursor(Connection& connection, schema::Statement statement)
{
    auto prepared = TRY(prepare_bound(connection, statement));
    return RowCursor(connection, std::move(statement), std::move(prepared));
}

Error decode_failure(RowDecodeError error) { return Error(ErrorKind::Database, std::move(error.message)); }

}

