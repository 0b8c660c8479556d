#pragma once
// A trigram index over the history's text, used only to narrow the value
// search: the search keeps its exact LIKE condition, so its answers do not
// change. Kept out of the fixed migrations, like the history date index.
#include "db/connection.hpp"

namespace corvanta::db {

// Creates the index and the triggers that keep it in step with the history.
// A database that had no index gets it filled in the background; the value
// search serves without it until the fill is complete.
void prepare_history_text_index(Connection& connection);

// True once every history row is in the index.
bool history_text_index_ready();

// Fills the index synchronously (start-up's background task; tests).
Status fill_history_text_index(Connection& connection);

// The shortest query the index can narrow: trigrams need three characters,
// and LIKE's own wildcards are left to the plain search.
bool query_suits_text_index(std::string_view query);

// Whether the value search for `query`, answering at most `limit` rows (none
// or fewer than one: all), is quicker narrowed through the index. Narrowed,
// it reads every row the index finds; plain, it walks the history newest
// first and stops at `limit` matches, which is quick for a common query.
bool text_index_narrows(Connection& connection, std::string_view query, std::int64_t limit);

}
