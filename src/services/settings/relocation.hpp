#pragma once
// Moving the data (the database file and the two image folders) to another
// folder, and the commands of the settings screen that choose, check and
// reset the data folder. The user configuration file never moves.
#include "db/pool.hpp"
#include "support/result.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::db {
class Database;
}

namespace corvanta::settings {

namespace fs = std::filesystem;

enum class CustomDataPathStatus { Empty, NotEmpty, IsCorvantaDataAndNotEmpty, HasCorvantaDataSubfolder };
std::string_view custom_data_path_status_name(CustomDataPathStatus status);

Status cmd_create_directory(const std::string& path_str);
// The status name: "Empty", "NotEmpty", ...
Result<std::string> cmd_check_custom_data_path(const std::string& path_str);
Result<bool> cmd_validate_custom_db_path(const std::string& path_str);
// operation: "move", "copy" or "none". Records the folder (as an absolute
// path), swaps the database's pool onto its file and answers a text for the user.
Result<std::string> cmd_set_and_relocate_data(db::Database& database, const std::string& new_dir, const std::string& operation);
Result<std::string> cmd_revert_to_default_data_location(db::Database& database);

// Copies the database (through SQLite's online backup, so a live database is
// copied consistently) and the image folders from `current` into `target`.
// Nothing in `current` changes; on failure what this run created is removed.
Status relocate_data_dir(const fs::path& current, const fs::path& target, const std::string& database_name);

// Opens a pool on the database file and brings its schema up to date.
Result<std::shared_ptr<db::Pool>> open_migrated_pool(const fs::path& database);

struct RemovalRetries {
    int attempts = 10;
    std::chrono::milliseconds pause { 100 };
};

// Removes the old data items once `old_pool` has closed its last connection,
// retrying within the same budget; answers the items still present.
std::vector<fs::path> remove_old_data_items(const fs::path& folder, const std::string& database_name,
    const std::weak_ptr<db::Pool>& old_pool, RemovalRetries retries = {});

}
