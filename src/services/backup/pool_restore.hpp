#pragma once
// Restoring a backup into the program's own data folder while the connection
// pool is live: the pool is held for the length of the restore.
#include "services/backup/backup_restore.hpp"

namespace corvanta::db {
class Database;
}

namespace corvanta::backup {

// restore_backup on the current data folder, with the database's current
// pool as the live database.
Result<std::string> restore_into_data_folder(db::Database& database, const std::filesystem::path& backup_path,
    PreRestoreBackup pre_restore);

}
