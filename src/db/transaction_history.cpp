#include "db/transaction_history.hpp"

#include "schema/history_queries.hpp"

namespace corvanta::db {

namespace {

template<typename RowType>
Status delete_rows(Connection& connection, const std::vector<RowType>& rows)
{
    if (rows.empty())
        return {};
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (const auto& row : rows) {
        ids.push_back(row.history_id);
    }
    TRY(db::execute_in_chunks(connection, ids, schema::delete_clipboard_history_by_ids_stmt));
    return {};
}

}

Result<std::vector<HistoryTrimRow>> trim_history_in_transaction(Connection& connection, std::int64_t limit,
    schema::KeepFlags keep, std::string_view opening)
{
    return run_in_transaction(connection, [&]() -> Result<std::vector<HistoryTrimRow>> {
        auto candidates = TRY(db::load_rows(connection, schema::select_history_over_limit_stmt(limit, keep)));
        TRY_STATUS(delete_rows(connection, candidates));
        return candidates;
    }, opening);
}

Result<std::vector<HistoryTrimRow>> delete_matching_history_in_transaction(Connection& connection, schema::Condition date,
    schema::KeepFlags keep, std::string_view opening)
{
    return run_in_transaction(connection, [&]() -> Result<std::vector<HistoryTrimRow>> {
        auto rows = TRY(db::load_rows(connection, schema::select_history_by_date_stmt(std::move(date), keep)));
        TRY_STATUS(delete_rows(connection, rows));
        return rows;
    }, opening);
}

Result<std::vector<models::ClipboardHistory>> delete_unkept_history_in_transaction(Connection& connection, schema::KeepFlags keep,
    std::string_view opening)
{
    return run_in_transaction(connection, [&]() -> Result<std::vector<models::ClipboardHistory>> {
        auto rows = TRY(db::load_rows(connection, schema::select_history_to_clear_stmt(keep)));
        TRY_STATUS(delete_rows(connection, rows));
        return rows;
    }, opening);
}

}
