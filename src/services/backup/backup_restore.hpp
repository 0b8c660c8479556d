#pragma once
// Restoring a backup archive into the data folder. Entries are extracted to a
// staging folder first and moved into place only when all of them succeeded;
// the database is put into its restoring state before any file is replaced.
#include "support/result.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta::backup {

// The live database as a restore sees it (the connection pool).
class LiveDatabase {
public:
    virtual ~LiveDatabase() = default;
    // From now on checkouts fail at once, until the program restarts; answers
    // once every connection is closed and the database file alone holds the
    // data (no write-ahead log left to replay).
    virtual Status enter_restoring_state() = 0;
    // Called only when the restore failed and the files are as they were.
    virtual void leave_restoring_state() = 0;
};

enum class PreRestoreBackup { Skip, Create };

// Answers "Backup restored successfully". Only the database file and the two
// image folders are taken from the archive; the staged database must be a
// sound database of this program before anything moves. The pre-restore
// backup never replaces an existing archive; its failure stops the restore.
Result<std::string> restore_backup(const std::filesystem::path& data_dir, const std::filesystem::path& backup_path,
    PreRestoreBackup pre_restore, LiveDatabase& database);

// An entry name as it is placed below the data folder: every ".." removed and
// "\" read as "/". Nothing when the result is rooted (a leading separator or a
// drive such as "C:") and the entry is skipped.
std::optional<std::string> clean_entry_name(std::string_view name);

}
