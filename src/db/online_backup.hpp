#pragma once
// Whole-database copies through SQLite's online backup, which reads the
// source the way any connection would: writers elsewhere never tear the copy,
// and the pages come from one read transaction. The one place that copies a
// database; the backups, the data-folder move and the restore checks use it.
#include "db/connection.hpp"
#include "support/result.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace corvanta::db {

// Opens an existing database file for reading only; never creates it. Fails
// with kind Io when the file cannot be opened.
Result<std::unique_ptr<Connection>> open_read_only(const std::filesystem::path& path);

// Copies the database of `source` into the file `target` (created or
// overwritten) and syncs it. A writer holding the lock makes the copy wait
// and try again for a few seconds before it fails as busy.
Status backup_to(Connection& source, const std::filesystem::path& target);

// A copy of the database of `source` in memory, where it may be read or
// migrated without touching the file.
Result<std::unique_ptr<Connection>> copy_into_memory(Connection& source);

// The database's committed content as the bytes of a database file. A copy
// in memory keeps the pages exactly as they are: unlike a file destination
// it does not bump the change counter in the header.
Result<std::string> database_bytes(Connection& source);

// SQLite's quick check of the whole file: fails with its first finding.
Status integrity_check(Connection& connection);

}
