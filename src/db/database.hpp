#pragma once
// The program's database: the pool on the data folder's file. The program
// builds one and hands it to the services (tests build their own); it is
// opened at start, replaced when the data folder moves and held by a restore.
#include "db/pool.hpp"
#include "support/result.hpp"

#include <memory>
#include <shared_mutex>
#include <string>

namespace corvanta::db {

class Database {
public:
    Database() = default;
    explicit Database(std::shared_ptr<Pool> pool) : m_pool(std::move(pool)) { }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens a pool on the file, waiting for its connections.
    Status open(const std::string& path);

    // A connection of the current pool. Fails (Unavailable) with "No
    // connection to the database: ..." while a restore holds the database,
    // when none came back in time, or before the database was opened.
    Result<PooledConnection> connection() const;

    // Connections still out finish on the pool they came from.
    void replace(std::shared_ptr<Pool> pool);
    // Empty before the database was opened.
    std::shared_ptr<Pool> pool() const;

private:
    mutable std::shared_mutex m_lock;
    std::shared_ptr<Pool> m_pool;
};

}
