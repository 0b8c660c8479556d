#include "services/backup/pool_restore.hpp"

#include "storage/data_folder.hpp"
#include "db/database.hpp"

namespace corvanta::backup {

namespace {

using namespace std::chrono_literals;

// A restore holds the database: new checkouts fail at once, and the files
// are replaced only once every connection in use has come back and all are
// closed with the log moved into the database file.
class PoolDuringRestore : public LiveDatabase {
public:
    explicit PoolDuringRestore(const db::Database& database) : m_database(database) { }

    Status enter_restoring_state() override
    {
        m_pool = m_database.pool();
        if (!m_pool)
            return fail(ErrorKind::Unavailable, "No connection to the database: it is not open");
        m_pool->set_restoring(true);
        if (!m_pool->wait_until_all_returned(30s) || !m_pool->checkpoint_and_close()) {
            m_pool->set_restoring(false);
            return fail("The database is still in use; try the restore again");
        }
        return {};
    }
    void leave_restoring_state() override
    {
        if (m_pool)
            m_pool->set_restoring(false);
    }

private:
    const db::Database& m_database;
    std::shared_ptr<db::Pool> m_pool;
};

}

Result<std::string> restore_into_data_folder(db::Database& database, const std::filesystem::path& backup_path,
    PreRestoreBackup pre_restore)
{
    PoolDuringRestore pool(database);
    return restore_backup(storage::get_data_dir(), backup_path, pre_restore, pool);
}

}
