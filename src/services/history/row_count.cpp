/*
 * Pairs the last row count with the page state it was taken under and answers from that pair. An
 * equal state returns the number as it is, a later one adjusts it by the logged changes, and
 * anything else runs a full count. State and rows are replaced under one lock, since a number
 * filed under the wrong state would carry its error along.
 */
#include "services/history/row_count.hpp"

#include "db/row_cursor.hpp"
#include "services/history/history.hpp"
#include "services/history/page_stamp.hpp"

namespace corvanta::history_service {

namespace {

// The rows added less those removed along an unbroken chain of logged
// changes from `from` to `to`; nothing when the chain breaks.
std::optional<std::int64_t> carried(db::Connection& connection, const HistoryPageState& from, const HistoryPageState& to)
{
    auto changes = read_history_page_changes(connection, from.last_change);
    if (!changes)
        return std::nullopt;
    std::int64_t stamp = from.stamp, number = from.last_change, delta = 0;
    for (const auto& change : *changes) {
        // A gap in stamps or numbers means rows may have come or gone unseen.
        if (change.stamp_before != stamp || change.number != number + 1)
            return std::nullopt;
        delta += (change.added ? 1 : 0) - (change.removed ? 1 : 0);
        stamp = change.stamp_after;
        number = change.number;
    }
    // With no changes logged, this passes only if both states already agree.
    if (stamp != to.stamp || number != to.last_change)
        return std::nullopt;
    return delta;
}

}

void remember_history_row_count(History& history, const HistoryPageState& state, std::int64_t rows)
{
    auto& last = history.row_count();
    std::lock_guard lock(last.mutex);
    last.state = state;
    last.rows = rows;
}

Result<std::int64_t> count_history_rows(History& history, db::Connection& connection)
{
    auto state = read_history_page_state(connection);
    auto& last = history.row_count();
    // Held through the full count, so a second caller waits and can reuse the result.
    std::lock_guard lock(last.mutex);
    if (state && last.state) {
        if (*last.state == *state)
            return last.rows;
        if (auto delta = carried(connection, *last.state, *state)) {
            last.rows += *delta;
            last.state = state;
            return last.rows;
        }
    }
    auto rows = TRY(db::load_first(connection, schema::Statement { "SELECT count(*) FROM clipboard_history", {} }, db::read_first_column<std::int64_t>));
    last.state = state;
    last.rows = rows;
    return rows;
}

}
