#pragma once
// How the database keeps its journal. On a local file system: write-ahead
// log with synchronous=NORMAL, so a commit appends to the log without an
// fsync of the database (a power cut may lose the last commits, never
// consistency). On a network file system the log's shared memory does not
// work between machines, so there the rollback journal stays, fully synced.
#include "db/connection.hpp"
#include "support/result.hpp"

#include <cstdint>
#include <string>

namespace corvanta::db {

enum class Journal { WriteAhead, Rollback };

// By the statfs type of the file system: remote kinds keep the rollback journal.
Journal journal_for_file_system_type(std::int64_t type);

// For the database file at `path` (an SQLite file name; in-memory and URI
// names count as local).
Journal journal_for_database(const std::string& path);

// Sets the journal mode and the synchronous level on a fresh connection. A
// journal switch refused (another process holds the file) keeps the mode the
// file has, with a note in the log.
Status apply_journal(Connection& connection, Journal journal);

}
