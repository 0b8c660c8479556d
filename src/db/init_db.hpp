#pragma once
// Start-up's road to an open database: the data folder, the application
// constants, the database file, the pool and the migrations. The history
// adds its own indexes and triggers after (services/history/history_tables.hpp).
#include "support/result.hpp"

#include <filesystem>
#include <functional>

namespace corvanta::db {

class Database;

struct DataLocation {
    std::filesystem::path app_data_dir;  // the default data folder
    std::filesystem::path resource_dir;  // the application's own resources
};

// $XDG_DATA_HOME/app.velmaronworks.corVanta, and the folder of the running
// executable for resources.
Result<DataLocation> default_data_location();

// Runs once the data folder is known and before the database is opened:
// start-up's chance to finish work a crash interrupted on its files.
using BeforeOpen = std::function<void(const std::filesystem::path& data_dir)>;

// Opens `database` on the data folder's file and migrates it. Any failure is
// fatal with the message start-up has always used.
void init_db(Database& database, const DataLocation& location, const BeforeOpen& before_open = {});

// Before the pool: the data folder and database path can be used. A custom
// folder that is relative, missing or not a folder, a database path that is a
// folder, and a data folder or database that cannot be written, fail at once
// with a text that names it and says what to do; the user's data is never
// replaced by a fresh empty history. Needs the application constants.
Status check_data_location();

}
