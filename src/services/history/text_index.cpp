#include "services/history/text_index.hpp"

#include "db/execute.hpp"
#include "db/pool.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/history_queries.hpp"
#include "services/history/history.hpp"
#include "services/history/upkeep.hpp"
#include "support/log.hpp"
#include "support/task_pool.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace corvanta::history_service {

namespace {

// The history is never vacuumed by the program, so its rowids are stable
// and key the index.
constexpr const char* create_state = "CREATE TABLE IF NOT EXISTS clipboard_history_text_state (complete INTEGER NOT NULL);";

constexpr const char* create_index = R"sql(
CREATE VIRTUAL TABLE IF NOT EXISTS clipboard_history_text USING fts5(value, tokenize = 'trigram');
CREATE TRIGGER IF NOT EXISTS clipboard_history_text_insert AFTER INSERT ON clipboard_history BEGIN
  INSERT INTO clipboard_history_text (rowid, value) VALUES (new.rowid, new.value);
END;
CREATE TRIGGER IF NOT EXISTS clipboard_history_text_delete AFTER DELETE ON clipboard_history BEGIN
  DELETE FROM clipboard_history_text WHERE rowid = old.rowid;
END;
CREATE TRIGGER IF NOT EXISTS clipboard_history_text_update AFTER UPDATE OF value ON clipboard_history BEGIN
  DELETE FROM clipboard_history_text WHERE rowid = old.rowid;
  INSERT INTO clipboard_history_text (rowid, value) VALUES (new.rowid, new.value);
END;
)sql";

// Rows the triggers already added are skipped, so the fill may run while
// captures come in.
constexpr const char* fill_chunk = R"sql(
INSERT INTO clipboard_history_text (rowid, value)
SELECT rowid, value FROM clipboard_history
WHERE rowid > ?1 AND rowid <= ?2
  AND rowid NOT IN (SELECT rowid FROM clipboard_history_text WHERE rowid > ?1 AND rowid <= ?2)
)sql";

constexpr const char* drop_index = R"sql(
DROP TRIGGER IF EXISTS clipboard_history_text_insert;
DROP TRIGGER IF EXISTS clipboard_history_text_delete;
DROP TRIGGER IF EXISTS clipboard_history_text_update;
DROP TABLE IF EXISTS clipboard_history_text;
)sql";

constexpr const char* index_exists = "SELECT count(*) FROM sqlite_schema WHERE name = 'clipboard_history_text'";

constexpr const char* fill_all = "INSERT INTO clipboard_history_text (rowid, value) SELECT rowid, value FROM clipboard_history";

constexpr const char* mark_complete = "DELETE FROM clipboard_history_text_state; INSERT INTO clipboard_history_text_state VALUES (1);";

// The index holds a row of its size table for each history row it indexes.
constexpr const char* count_rows_and_indexed =
    "SELECT (SELECT count(*) FROM clipboard_history) - (SELECT count(*) FROM clipboard_history_text_docsize)";

constexpr const char* is_complete = "SELECT count(*) FROM clipboard_history_text_state WHERE complete = 1";

constexpr std::int64_t chunk_rows = 5000;

// A fill that finds the index short after this many rounds gives up until
// the next start rather than go round for ever.
constexpr int fill_rounds = 5;

constexpr const char* largest_history_rowid = "SELECT coalesce(max(rowid), 0) FROM clipboard_history";

// Reading a candidate through the index costs about two steps of the plain
// walk; the candidates read are bounded so that a search that gives up on
// the index has spent about half a plain walk on it.
constexpr std::int64_t history_rows_per_candidate = 4;

// The first column of the first row of a statement that always has one.
Result<std::int64_t> single_integer(db::Connection& connection, schema::Statement statement)
{
    return db::load_first(connection, std::move(statement), db::read_first_column<std::int64_t>);
}

Status run_chunk(db::Connection& connection, std::int64_t after, std::int64_t upto)
{
    TRY(db::execute(connection,
        schema::Statement { fill_chunk, { schema::value_of(std::int64_t { after }), schema::value_of(std::int64_t { upto }) } }));
    return {};
}

Status fill_chunks(db::Connection& connection)
{
    std::int64_t last = TRY(single_integer(connection, { largest_history_rowid }));
    for (std::int64_t after = 0; after < last; after += chunk_rows) {
        if (TaskPool::exiting())
            return fail("stopped");
        TRY_STATUS(run_chunk(connection, after, after + chunk_rows));
    }
    return {};
}

// Under the write lock, so no clear can come between the count and the mark.
Result<bool> mark_complete_when_whole(db::Connection& connection)
{
    return db::run_in_transaction(connection, [&]() -> Result<bool> {
        if (TRY(single_integer(connection, { count_rows_and_indexed })) != 0)
            return false;
        TRY_STATUS(connection.exec_batch(mark_complete));
        return true;
    });
}

}

bool query_suits_text_index(std::string_view query)
{
    // A NUL would end the phrase early, and a phrase under three characters
    // matches nothing.
    if (query.find_first_of(std::string_view("%_\0", 3)) != std::string_view::npos)
        return false;
    std::size_t characters = 0;
    for (unsigned char byte : query)
        if ((byte & 0xC0) != 0x80)
            ++characters;
    return characters >= 3;
}

Status fill_history_text_index(db::Connection& connection)
{
    if (TRY(single_integer(connection, { index_exists })) == 0)
        return {};
    for (int round = 0; round < fill_rounds; ++round) {
        TRY_STATUS(fill_chunks(connection));
        // Rows added after the largest rowid was read came in through the triggers.
        if (TRY(mark_complete_when_whole(connection)))
            return {};
    }
    return fail("the index stays short of the history");
}

bool history_text_index_complete(db::Connection& connection)
{
    auto complete = single_integer(connection, { is_complete });
    return complete && *complete > 0;
}

Result<bool> drop_history_text_index(db::Connection& connection)
{
    if (TRY(single_integer(connection, { index_exists })) == 0)
        return false;
    TRY_STATUS(connection.exec_batch(drop_index));
    return true;
}

Result<bool> rebuild_history_text_index(db::Connection& connection, std::int64_t rows)
{
    TRY_STATUS(connection.exec_batch(std::string(create_state) + create_index + "DELETE FROM clipboard_history_text_state;"));
    if (rows > text_index_rows_indexed_at_once)
        return true;
    TRY(db::execute(connection, schema::Statement { fill_all }));
    TRY_STATUS(connection.exec_batch(mark_complete));
    return false;
}

void narrow_value_search(db::Connection& connection, schema::HistorySearch& search)
{
    search.through_text_index = false;
    search.found_rows.reset();
    search.rows_below = false;
    // Read in the caller's transaction: another connection may have rebuilt
    // the index since, and this read sees the index as its snapshot has it.
    if (!query_suits_text_index(search.query) || !history_text_index_complete(connection))
        return;
    // The history's rowids are never reused, so the largest is a cheap upper
    // estimate of its size.
    auto rows = single_integer(connection, { largest_history_rowid });
    auto candidates = db::open_cursor(connection, schema::select_history_text_candidates_stmt(search));
    if (!rows || !candidates)
        return;
    std::int64_t most = std::max(search.limit, *rows / history_rows_per_candidate);
    std::int64_t read = 0;
    std::vector<std::int64_t> found;
    while (true) {
        auto stepped = candidates->step();
        if (!stepped)
            return;
        if (!*stepped)
            break;
        auto row = candidates->row();
        auto id = row.read<std::int64_t>(0);
        auto meets = row.read<std::optional<std::int64_t>>(1);
        if (!id || !meets || ++read > most)
            return;
        if (meets->value_or(0) == 0)
            continue;
        found.push_back(*id);
        if (std::int64_t(found.size()) == search.limit) {
            search.found_rows = std::move(found);
            search.rows_below = true;
            return;
        }
    }
    // Every candidate read. All rows asked for may be more than a statement
    // can list, so the search reads them through the index again.
    if (search.limit < 1)
        search.through_text_index = true;
    else
        search.found_rows = std::move(found);
}

void prepare_history_text_index(History& history, db::Connection& connection)
{
    if (auto created = connection.exec_batch(std::string("BEGIN IMMEDIATE;") + create_state + create_index + "COMMIT;"); !created) {
        (void)connection.exec_batch("ROLLBACK");
        log::err("Failed to create the history search index: " + created.error().message);
        return;
    }
    if (!history_text_index_complete(connection))
        start_history_upkeep(history);
}

}
