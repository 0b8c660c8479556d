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
#include <cmath>
#include <cstdint>
#include <cstdlib>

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

// Stops counting at the bound, so a common query costs no more than that.
constexpr const char* count_candidates = R"sql(
SELECT count(*) FROM (SELECT 1 FROM clipboard_history_text WHERE clipboard_history_text MATCH ?1 LIMIT ?2)
)sql";

// What reading one candidate of the narrowed search costs, in rows of the
// plain walk: a look-up by rowid and a place in the sort against a step
// along the date index.
constexpr double candidate_cost = 6.0;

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

bool text_index_narrows(db::Connection& connection, std::string_view query, std::int64_t limit)
{
    if (!query_suits_text_index(query))
        return false;
    // Read in the caller's transaction: another connection may have rebuilt
    // the index since, and this read sees the index as its snapshot has it.
    if (!history_text_index_complete(connection))
        return false;
    // The history's rowids are never reused, so the largest is a cheap upper
    // estimate of its size.
    auto rows = single_integer(connection, { largest_history_rowid });
    if (!rows)
        return false;
    // With C of N rows matching, spread over the history, the plain walk reads
    // about limit * N / C rows; the narrowed search reads C candidates. They
    // cost the same where C * C = limit * N / candidate_cost.
    double wanted = limit < 1 ? double(*rows) : std::min(double(limit), double(*rows));
    auto bound = std::max<std::int64_t>(1, std::int64_t(std::sqrt(wanted * double(*rows) / candidate_cost)));
    auto candidates = single_integer(connection,
        { count_candidates, { schema::value_of(schema::text_index_phrase(query)), schema::value_of(std::int64_t { bound }) } });
    return candidates && *candidates < bound;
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
