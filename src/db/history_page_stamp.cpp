/*
 * Logs which rows enter, leave or move within clipboard_history and reads that log back.
 * prepare_history_page_stamp installs tables and triggers; from then on SQLite writes the log
 * inside the transaction of the change itself, so log and rows commit or roll back together. A
 * reader takes the stamp and newest change number from read_history_page_state, and later passes
 * that number to read_history_page_changes to learn what moved since. walk_history_page_keys
 * samples row keys at regular distances.
 */
#include "db/history_page_stamp.hpp"

#include "db/execute.hpp"

#include <sqlite3.h>

namespace corvanta::db {

namespace {

// The stamp is a fresh random value rather than a count: a restored copy of
// the database cannot bring back a stamp that was seen before with other rows.
// Each change logs the stamps before and after it, so a chain of them leads
// from a remembered stamp to the present one or shows that it does not.
constexpr const char* create_tables = R"sql(
CREATE TABLE IF NOT EXISTS clipboard_history_page_stamp (stamp INTEGER NOT NULL);
INSERT INTO clipboard_history_page_stamp (stamp)
  SELECT random() WHERE NOT EXISTS (SELECT 1 FROM clipboard_history_page_stamp);
CREATE TABLE IF NOT EXISTS clipboard_history_page_changes (change_id INTEGER PRIMARY KEY,
  stamp_before INTEGER NOT NULL, stamp_after INTEGER NOT NULL,
  removed_date, removed_row INTEGER, added_date, added_row INTEGER);
DROP TRIGGER IF EXISTS clipboard_history_page_stamp_insert;
DROP TRIGGER IF EXISTS clipboard_history_page_stamp_delete;
DROP TRIGGER IF EXISTS clipboard_history_page_stamp_update;
)sql";

// A trigger that logs one change (the place a row left and the one it took)
// and renews the stamp to the logged one.
std::string change_trigger(const std::string& name, const std::string& event, const std::string& removed, const std::string& added,
    const std::string& when = "TRUE")
{
    // The insert draws the random stamp, so it must come first; the update then copies the logged
    // value, found through last_insert_rowid(). The delete keeps the newest
    // history_page_log_length changes: were that 100, change 150 would remove ids up to 50 and
    // leave 51 to 150. IF NOT EXISTS keeps a trigger a database already has, so a changed text
    // needs a new name or a DROP to take effect there.
    return "CREATE TRIGGER IF NOT EXISTS " + name + " AFTER " + event + " ON clipboard_history WHEN " + when + " BEGIN\n"
        "  INSERT INTO clipboard_history_page_changes (stamp_before, stamp_after, removed_date, removed_row, added_date, added_row)\n"
        "    SELECT stamp, random(), " + removed + ", " + added + " FROM clipboard_history_page_stamp;\n"
        "  UPDATE clipboard_history_page_stamp SET stamp =\n"
        "    (SELECT stamp_after FROM clipboard_history_page_changes WHERE change_id = last_insert_rowid());\n"
        "  DELETE FROM clipboard_history_page_changes WHERE change_id <= last_insert_rowid() - "
        + std::to_string(history_page_log_length) + ";\nEND;\n";
}

std::string create_triggers()
{
    // The side a change lacks is logged as NULL, NULL, which read_spot turns into no spot: an
    // insert only adds a place, a delete only removes one.
    return change_trigger("clipboard_history_page_insert", "INSERT", "NULL, NULL", "new.updated_date, new.rowid")
        + change_trigger("clipboard_history_page_delete", "DELETE", "old.updated_date, old.rowid", "NULL, NULL")
        // Only a date that changed moves the row.
        + change_trigger("clipboard_history_page_update", "UPDATE OF updated_date", "old.updated_date, old.rowid",
            "new.updated_date, new.rowid", "old.updated_date IS NOT new.updated_date");
}

// One statement reads both values, so they describe the same state. An empty log gives 0, below
// the first change_id.
constexpr const char* select_state = "SELECT stamp, (SELECT coalesce(max(change_id), 0) FROM clipboard_history_page_changes)"
                                     " FROM clipboard_history_page_stamp LIMIT 1";

constexpr const char* select_changes = "SELECT change_id, stamp_before, stamp_after, removed_date, removed_row, added_date, added_row"
                                       " FROM clipboard_history_page_changes WHERE change_id > ? ORDER BY change_id";

constexpr const char* select_keys = "SELECT updated_date, rowid FROM clipboard_history ORDER BY updated_date DESC, rowid DESC";

std::optional<HistoryPageSpot> read_spot(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column + 1) == SQLITE_NULL)
        return std::nullopt;
    HistoryPageSpot spot;
    spot.key.row_id = sqlite3_column_int64(statement, column + 1);
    // SQLite sorts numbers before text and text before blobs. A date that is not text keeps only
    // its side of the text dates, not its value.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_TEXT:
        spot.key.updated_date.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        break;
    case SQLITE_BLOB:
        spot.rank = HistoryPageSpot::Rank::AboveText;
        break;
    default:
        spot.rank = HistoryPageSpot::Rank::BelowText;
    }
    return spot;
}

// Steps the statement to its end, handing each row to `take`, which answers
// false to stop early.
template<typename Take>
Status each_row(Connection& connection, const schema::Statement& statement, Take&& take)
{
    auto prepared = TRY(prepare_bound(connection, statement));
    int code;
    while ((code = sqlite3_step(prepared.get())) == SQLITE_ROW) {
        // An early stop counts as a failure, so callers do not hand out a half-read result.
        if (!take(prepared.get()))
            return fail("stopped");
    }
    if (code != SQLITE_DONE)
        return std::unexpected(database_error(connection));
    return {};
}

}

Status prepare_history_page_stamp(Connection& connection)
{
    // Tables, stamp row and triggers appear together or not at all. The connection must have no
    // open transaction: BEGIN would fail, and the ROLLBACK below would end the caller's.
    auto created = connection.exec_batch(std::string("BEGIN IMMEDIATE;") + create_tables + create_triggers() + "COMMIT;");
    if (!created)
        (void)connection.exec_batch("ROLLBACK");
    return created;
}

std::optional<HistoryPageState> read_history_page_state(Connection& connection)
{
    std::optional<HistoryPageState> state;
    auto read = each_row(connection, { select_state }, [&](sqlite3_stmt* row) {
        state = HistoryPageState { sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1) };
        return true;
    });
    return read ? state : std::nullopt;
}

Result<std::vector<HistoryPageChange>> read_history_page_changes(Connection& connection, std::int64_t number)
{
    std::vector<HistoryPageChange> changes;
    TRY_STATUS(each_row(connection, { select_changes, { schema::value_of(number) } }, [&](sqlite3_stmt* row) {
        changes.push_back({ sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1), sqlite3_column_int64(row, 2),
            read_spot(row, 3), read_spot(row, 5) });
        return true;
    }));
    return changes;
}

Result<HistoryPageWalk> walk_history_page_keys(Connection& connection, std::int64_t every, const std::atomic<bool>& stop)
{
    HistoryPageWalk walk;
    TRY_STATUS(each_row(connection, { select_keys }, [&](sqlite3_stmt* row) {
        // `every` must not be zero. With 100 and 250 rows, positions 0, 100 and 200 are sampled
        // and `rows` ends at 250; the stop flag is read at those positions only.
        if (walk.rows % every == 0) {
            if (stop)
                return false;
            if (sqlite3_column_type(row, 0) == SQLITE_TEXT)
                walk.keys.emplace_back(walk.rows, std::move(read_spot(row, 0)->key));
        }
        ++walk.rows;
        return true;
    }));
    return walk;
}

}
