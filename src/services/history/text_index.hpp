#pragma once
// A trigram index over the history's text, used only to narrow the value
// search: the search keeps its exact LIKE condition, so its answers do not
// change. Kept out of the fixed migrations, like the history date index.
#include "db/connection.hpp"
#include "schema/history_queries.hpp"

namespace corvanta::history_service {

class History;

// Creates the index and the triggers that keep it in step with the history.
// A database that had no index gets it filled in the background; the value
// search serves without it until the fill is complete.
void prepare_history_text_index(History& history, db::Connection& connection);

// Fills the index (the history upkeep's task; tests), and marks it complete
// only once it holds every history row: a clear that rebuilt it meanwhile
// makes the fill go round again.
Status fill_history_text_index(db::Connection& connection);
// False while the index lacks rows (or the database has none).
bool history_text_index_complete(db::Connection& connection);

// For a deletion of too many rows to take out of the index one by one,
// inside the deletion's transaction: drops the index with its triggers
// (false when the database has none), and afterwards makes it again. The
// rows left are indexed at once when they are few; otherwise the index is
// left incomplete and rebuild answers true: the caller starts the history
// upkeep once it has committed. Until then the value search does without the index.
Result<bool> drop_history_text_index(db::Connection& connection);
Result<bool> rebuild_history_text_index(db::Connection& connection, std::int64_t rows);
inline constexpr std::int64_t text_index_rows_indexed_at_once = 10'000;

// The shortest query the index can narrow: trigrams need three characters,
// and LIKE's own wildcards are left to the plain search.
bool query_suits_text_index(std::string_view query);

// Sets how the value search reads its rows; the rows are the same either
// way. It reads the index's state, so the caller runs it and the search in
// one read transaction. Through the index, the candidates are read newest
// row id first until `limit` of them meet the search: the search then reads
// those and what the date index lists before the oldest of them (the rows
// whose date was renewed, usually few), however far back the matches lie.
// A query the index cannot narrow, or one whose candidates meet the search
// so rarely that a quarter of the history's rows are read first, is walked
// plainly, newest first.
void narrow_value_search(db::Connection& connection, schema::HistorySearch& search);

}
