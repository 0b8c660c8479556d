#pragma once
// The read side: a cursor over the rows of one SELECT, the list form that
// reads it to its end, and the first-row form whose missing row is the
// NotFound failure "Record not found". A typed query (schema::Query<R>) is
// read by the reader of its row type:
//
//   auto item = TRY(db::load_first(connection, schema::select_item_by_id_stmt(id)));
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "db/row.hpp"
#include "db/row_records.hpp"
#include "db/execute.hpp"

namespace corvanta::db {

inline constexpr std::string_view not_found_message = "Record not found";

class RowCursor {
public:
    RowCursor(Connection& connection, schema::Statement statement, PreparedStatement prepared);

    // Advances one row: true when a row is current, false at the end.
    Result<bool> step();
    Row row() const;

private:
    Connection* m_connection;
    // Owns the bound texts and blobs for as long as the statement runs.
    schema::Statement m_statement;
    PreparedStatement m_prepared;
    bool m_finished = false;
};

// Prepares, binds and hands back a cursor that has not been stepped yet.
Result<RowCursor> open_cursor(Connection& connection, schema::Statement statement);

Error decode_failure(RowDecodeError error);

// The builder's record type: what Builder(const Row&) yields inside Decoded<…>.
template<typename Builder>
using BuiltType = typename std::invoke_result_t<Builder, const Row&>::value_type;

template<typename Builder>
Result<std::vector<BuiltType<Builder>>> collect_rows(RowCursor& cursor, Builder&& build)
{
    std::vector<BuiltType<Builder>> rows;
    while (TRY(cursor.step())) {
        auto built = build(cursor.row());
        if (!built)
            return std::unexpected(decode_failure(std::move(built).error()));
        rows.push_back(std::move(*built));
    }
    return rows;
}

template<typename Builder>
Result<BuiltType<Builder>> first_row(RowCursor& cursor, Builder&& build)
{
    if (!TRY(cursor.step()))
        return fail(ErrorKind::NotFound, std::string(not_found_message));
    auto built = build(cursor.row());
    if (!built)
        return std::unexpected(decode_failure(std::move(built).error()));
    return std::move(*built);
}

// Runs a SELECT and reads all its rows, or its first row.
template<typename Builder>
Result<std::vector<BuiltType<Builder>>> load_rows(Connection& connection, schema::Statement statement, Builder&& build)
{
    auto cursor = TRY(open_cursor(connection, std::move(statement)));
    return collect_rows(cursor, std::forward<Builder>(build));
}

// Runs a SELECT and hands each built row to `visit` in turn, holding one at a time.
template<typename Builder, typename Visit>
Status visit_rows(Connection& connection, schema::Statement statement, Builder&& build, Visit&& visit)
{
    auto cursor = TRY(open_cursor(connection, std::move(statement)));
    while (TRY(cursor.step())) {
        auto built = build(cursor.row());
        if (!built)
            return std::unexpected(decode_failure(std::move(built).error()));
        visit(*built);
    }
    return {};
}

template<typename Builder>
Result<BuiltType<Builder>> load_first(Connection& connection, schema::Statement statement, Builder&& build)
{
    auto cursor = TRY(open_cursor(connection, std::move(statement)));
    return first_row(cursor, std::forward<Builder>(build));
}

// The same for typed queries, read by the reader of their row type.
template<typename R>
Result<std::vector<R>> load_rows(Connection& connection, schema::Query<R> query)
{
    return load_rows(connection, schema::Statement(std::move(query)), read_row<R>);
}

template<typename R>
Result<R> load_first(Connection& connection, schema::Query<R> query)
{
    return load_first(connection, schema::Statement(std::move(query)), read_row<R>);
}

template<typename R, typename Visit>
Status visit_rows(Connection& connection, schema::Query<R> query, Visit&& visit)
{
    return visit_rows(connection, schema::Statement(std::move(query)), read_row<R>, std::forward<Visit>(visit));
}

// Runs the query `make(chunk)` builds for each chunk of `ids` and gathers the rows.
template<typename Make>
auto load_rows_in_chunks(Connection& connection, std::span<const std::string> ids, Make&& make)
    -> Result<std::vector<typename decltype(make(ids))::RowType>>
{
    std::vector<typename decltype(make(ids))::RowType> rows;
    TRY(for_each_id_chunk(ids, [&](std::span<const std::string> chunk) -> Result<std::uint64_t> {
        auto chunk_rows = TRY(load_rows(connection, make(chunk)));
        rows.insert(rows.end(), std::make_move_iterator(chunk_rows.begin()), std::make_move_iterator(chunk_rows.end()));
        return chunk_rows.size();
    }));
    return rows;
}

// Builders for single-column rows.
template<typename T>
Decoded<T> read_first_column(const Row& row) { return row.read<T>(0); }

}
