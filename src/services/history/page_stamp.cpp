/*
 * Has SQLite triggers keep a random stamp and a numbered change log for the history table, and
 * reads both back. Any insert, delete or date change made while the triggers exist renews the
 * stamp and logs the place a row left or took. Readers take the state first and later ask for the
 * changes after its number, to carry known positions forward. A bulk deletion brackets its work
 * with suspend and resume, which break the chain on purpose. A separate walk samples keys and
 * counts the rows.
 */
#include "services/history/page_stamp.hpp"

#include "db/row_cursor.hpp"

namespace corvanta::history_service {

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
    // The log row is written first and the stamp copied from it, because a second random() would
    // give a different value. Trimming keeps the newest 4096 changes: after change 5000, numbers
    // up to 904 go and 905 to 5000 stay.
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
    // Each pair of arguments fills a date and a rowid column, and a NULL rowid tells read_spot
    // that there is no such place. IS NOT also compares NULLs, so a date set from or to NULL is
    // logged, where <> would miss it.
    return change_trigger("clipboard_history_page_insert", "INSERT", "NULL, NULL", "new.updated_date, new.rowid")
        + change_trigger("clipboard_history_page_delete", "DELETE", "old.updated_date, old.rowid", "NULL, NULL")
        // Only a date that changed moves the row.
        + change_trigger("clipboard_history_page_update", "UPDATE OF updated_date", "old.updated_date, old.rowid",
            "new.updated_date, new.rowid", "old.updated_date IS NOT new.updated_date");
}

// The names must match those in create_triggers, or a trigger would go on logging during a bulk
// deletion. The tables and their contents stay.
constexpr const char* drop_triggers = R"sql(
DROP TRIGGER IF EXISTS clipboard_history_page_insert;
DROP TRIGGER IF EXISTS clipboard_history_page_delete;
DROP TRIGGER IF EXISTS clipboard_history_page_update;
)sql";

// Its stamp before is new too, so no chain of changes passes through it.
constexpr const char* log_unfollowable_change = R"sql(
INSERT INTO clipboard_history_page_changes (stamp_before, stamp_after) VALUES (random(), random());
UPDATE clipboard_history_page_stamp SET stamp =
  (SELECT stamp_after FROM clipboard_history_page_changes WHERE change_id = last_insert_rowid());
)sql";

// One statement reads both values, so they belong to the same moment. An empty log gives 0.
constexpr const char* select_state = "SELECT stamp, (SELECT coalesce(max(change_id), 0) FROM clipboard_history_page_changes)"
                                     " FROM clipboard_history_page_stamp LIMIT 1";

// Ascending, because the reader checks that each number and stamp follows on from the one before.
constexpr const char* select_changes = "SELECT change_id, stamp_before, stamp_after, removed_date, removed_row, added_date, added_row"
                                       " FROM clipboard_history_page_changes WHERE change_id > ? ORDER BY change_id";

// The rowid settles equal dates and gives the same order in which the anchors compare their keys.
constexpr const char* select_keys = "SELECT updated_date, rowid FROM clipboard_history ORDER BY updated_date DESC, rowid DESC";

// A changed row's place: its date (column) and rowid (column + 1); none when
// the rowid is NULL.
db::Decoded<std::optional<HistoryPageSpot>> read_spot(const db::Row& row, int column)
{
    // The rowid, not the date, decides whether there is a place: a row whose date is NULL still
    // has one, below the texts.
    auto row_id = TRY(row.read<std::optional<std::int64_t>>(column + 1));
    if (!row_id)
        return std::nullopt;
    HistoryPageSpot spot;
    spot.key.row_id = *row_id;
    switch (row.storage(column)) {
    case db::Row::Storage::Text:
        spot.key.updated_date = TRY(row.read<std::string>(column));
        break;
    case db::Row::Storage::Blob:
        spot.rank = HistoryPageSpot::Rank::AboveText;
        break;
    // Numbers and NULL end here. Their key keeps the rowid but an empty date, so the rank has to
    // be checked before the key is compared.
    default:
        spot.rank = HistoryPageSpot::Rank::BelowText;
    }
    return spot;
}

db::Decoded<HistoryPageState> read_state(const db::Row& row)
{
    HistoryPageState state;
    state.stamp = TRY(row.read<std::int64_t>(0));
    state.last_change = TRY(row.read<std::int64_t>(1));
    return state;
}

db::Decoded<HistoryPageChange> read_change(const db::Row& row)
{
    HistoryPageChange change;
    change.number = TRY(row.read<std::int64_t>(0));
    change.stamp_before = TRY(row.read<std::int64_t>(1));
    change.stamp_after = TRY(row.read<std::int64_t>(2));
    change.removed = TRY(read_spot(row, 3));
    change.added = TRY(read_spot(row, 5));
    return change;
}

}

// The connection must hold no open transaction, as SQLite refuses a BEGIN inside another. Running
// it again keeps the present stamp and log.
Status prepare_history_page_stamp(db::Connection& connection)
{
    // IMMEDIATE takes the write lock at the start, and the single transaction means that tables
    // and triggers appear together or not at all.
    auto created = connection.exec_batch(std::string("BEGIN IMMEDIATE;") + create_tables + create_triggers() + "COMMIT;");
    // The rollback's own result is ignored, so the caller gets the error that stopped the
    // creation.
    if (!created)
        (void)connection.exec_batch("ROLLBACK");
    return created;
}

// True means the triggers are gone and resume_history_page_log is due; until then changes leave no
// trace in the log. After false it must not be called, since its insert needs the log table.
Result<bool> suspend_history_page_log(db::Connection& connection)
{
    auto exists = TRY(db::load_first(connection, { "SELECT count(*) FROM sqlite_schema WHERE name = 'clipboard_history_page_stamp'" },
        db::read_first_column<std::int64_t>));
    if (exists == 0)
        return false;
    TRY_STATUS(connection.exec_batch(drop_triggers));
    return true;
}

Status resume_history_page_log(db::Connection& connection)
{
    // The extra change has a fresh random stamp_before that does not join the stamp held by a
    // reader, so the reader's chain breaks there and its positions are dropped. Until this runs,
    // the stamp still shows the state before the deletion.
    return connection.exec_batch(create_triggers() + log_unfollowable_change);
}

std::optional<HistoryPageState> read_history_page_state(db::Connection& connection)
{
    auto state = db::load_first(connection, { select_state }, read_state);
    // A failed read, such as on a missing table, becomes nullopt, so callers can go on without a
    // stamp.
    return state ? std::optional(*state) : std::nullopt;
}

Result<std::vector<HistoryPageChange>> read_history_page_changes(db::Connection& connection, std::int64_t number)
{
    return db::load_rows(connection, { select_changes, { schema::value_of(number) } }, read_change);
}

// `every` must be above zero, as it divides the row count. With 2048 and 5000 text-dated rows, the
// keys are those at 0, 2048 and 4096, and `rows` ends at 5000.
Result<HistoryPageWalk> walk_history_page_keys(db::Connection& connection, std::int64_t every, const std::atomic<bool>& stop)
{
    HistoryPageWalk walk;
    auto cursor = TRY(db::open_cursor(connection, { select_keys }));
    while (TRY(cursor.step())) {
        if (walk.rows % every == 0) {
            // Looked at on sampled rows only, so a stop may take up to `every` more rows to be
            // noticed.
            if (stop)
                return fail("stopped");
            auto row = cursor.row();
            // A sampled row whose date is not text leaves a gap in the keys, but it still counts
            // as a row below.
            if (row.storage(0) == db::Row::Storage::Text) {
                auto spot = read_spot(row, 0);
                if (!spot)
                    return std::unexpected(db::decode_failure(std::move(spot).error()));
                // The inner optional is filled here, because the rowid of a stored row is not
                // NULL.
                walk.keys.emplace_back(walk.rows, std::move((*spot)->key));
            }
        }
        // Outside the sampling branch, so that positions count the rows of the whole table.
        ++walk.rows;
    }
    return walk;
}

}
