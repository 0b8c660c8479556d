/*
 * Opens the database read-only and returns its content as one string, held wholly in memory.
 */
#include "services/backup/database_snapshot.hpp"

#include "db/online_backup.hpp"

namespace corvanta::backup {

Result<std::string> snapshot_database(const std::filesystem::path& database_path)
{
    auto source = TRY(db::open_read_only(database_path));
    return db::database_bytes(*source);
}

}
