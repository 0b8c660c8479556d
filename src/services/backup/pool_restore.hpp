#pragma once
// Restoring a backup into the program's own data folder while the connection
// pool is live: the pool is held for the length of the restore.
#include "services/backup/backup_restore.hpp"

namespace corvanta::backup {

// restore_backup on the current data folder, with the current pool as the
// live database.
Result<std::string> restore_into_data_folder(const std::filesystem::path& backup_path, PreRestoreBackup pre_restore);

}
