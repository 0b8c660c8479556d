#pragma once
// What the history keeps in the database beside the fixed migrations: the
// date index, the partial indexes, the page stamp and the search index.
#include "db/connection.hpp"

namespace corvanta::history_service {

class History;

// Once the migrations have run, before the history is read. Failures are
// logged: the history then serves without the missing part. Starts the
// upkeep a large clear cut short by a kill left behind.
void prepare_history_tables(History& history, db::Connection& connection);

}
