#pragma once
// A consistent copy of a database that other connections may be writing,
// taken with SQLite's online backup API; a plain file copy could be torn.
#include "support/result.hpp"

#include <filesystem>
#include <string>

namespace corvanta::backup {

// The database's bytes as a database file holding its committed content.
// Fails with kind Io when the file cannot be opened and kind Database when
// it cannot be read as a database.
Result<std::string> snapshot_database(const std::filesystem::path& database_path);

}
