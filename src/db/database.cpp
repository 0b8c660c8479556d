#include "db/database.hpp"

#include <mutex>

namespace corvanta::db {

Status Database::open(const std::string& path)
{
    auto pool = Pool::create({ .path = path });
    if (!pool)
        return fail(ErrorKind::Database, "Failed to create db pool.: " + pool.error().message);
    replace(std::move(*pool));
    return {};
}

Result<PooledConnection> Database::connection() const
{
    auto current = pool();
    if (!current)
        return fail(ErrorKind::Unavailable, "No connection to the database: it is not open");
    auto connection = current->checkout();
    if (!connection)
        return fail(ErrorKind::Unavailable, "No connection to the database: " + connection.error().message);
    return connection;
}

void Database::replace(std::shared_ptr<Pool> pool)
{
    std::shared_ptr<Pool> old;
    {
        std::unique_lock lock(m_lock);
        old = std::exchange(m_pool, std::move(pool));
    }
    // The old pool lives on in the connections still out of it; dropped here,
    // outside the lock, when none is.
}

std::shared_ptr<Pool> Database::pool() const
{
    std::shared_lock lock(m_lock);
    return m_pool;
}

}
