#pragma once
// A trigram index over the history's text, used only to narrow the value
// search: the search keeps its exact LIKE condition, so its answers do not
// change. Kept out of the fixed migrations, like the history date index.
#include "db/connection.hpp"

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

// Whether the value search for `query`, answering at most `limit` rows (none
// or fewer than one: all), is quicker narrowed through the index. It reads
// the index's state, so the caller runs it and the search in one read
// transaction. Narrowed,
// it reads every row the index finds; plain, it walks the history newest
// first and stops at `limit` matches, which is quick for a common query.
bool text_index_narrows(db::Connection& connection, std::string_view query, std::int64_t limit);

}
