#pragma once
// The connection pool: ten connections to the database file, handed out one
// per service call, the one given back last going out first. A connection
// keeps its pool alive, so after a database's pool is replaced, connections
// still out finish on the old one.
#include "db/connection.hpp"
#include "db/journal_mode.hpp"
#include "support/result.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace corvanta::db {

using namespace std::chrono_literals;

struct PoolOptions {
    std::string path;
    size_t max_size = 10;
    std::chrono::milliseconds checkout_timeout = 30s;
    std::chrono::milliseconds idle_timeout = 600s;
    std::chrono::milliseconds max_lifetime = 1800s;
    std::chrono::milliseconds maintenance_interval = 30s;
    std::chrono::milliseconds busy_timeout = 3000ms;
};

class Pool;

// A connection out of a pool; goes back to its own pool when destroyed.
class PooledConnection {
public:
    PooledConnection(PooledConnection&&) noexcept = default;
    PooledConnection& operator=(PooledConnection&&) noexcept;
    ~PooledConnection();

    Connection& operator*() const { return *m_connection; }
    Connection* operator->() const { return m_connection.get(); }
    Connection& connection() const { return *m_connection; }

private:
    friend class Pool;
    PooledConnection(std::shared_ptr<Pool> pool, std::unique_ptr<Connection> connection, std::chrono::steady_clock::time_point opened_at, bool tuned);
    void give_back();

    std::shared_ptr<Pool> m_pool;
    std::unique_ptr<Connection> m_connection;
    std::chrono::steady_clock::time_point m_opened_at;
    bool m_tuned = false;
};

class Pool : public std::enable_shared_from_this<Pool> {
public:
    // Builds the pool and waits until all connections are open, at most the
    // checkout time-out.
    static Result<std::shared_ptr<Pool>> create(PoolOptions options);
    ~Pool();

    // Waits up to the checkout time-out (or the given one). Fails at once
    // while the pool is restoring.
    Result<PooledConnection> checkout();
    Result<PooledConnection> checkout(std::chrono::milliseconds timeout);

    // While restoring, every checkout fails at once with a database error.
    void set_restoring(bool restoring);
    bool restoring() const;

    // Waits until every connection handed out has come back; false on time-out.
    bool wait_until_all_returned(std::chrono::milliseconds timeout);

    // While restoring with every connection back: moves the write-ahead log
    // into the database file (a no-op in rollback-journal mode) and closes
    // every connection, so the file alone holds the data and may be replaced.
    // None is opened again until restoring ends.
    Status checkpoint_and_close();

    const std::string& path() const { return m_options.path; }
    size_t open_connections() const;

private:
    struct Idle {
        std::unique_ptr<Connection> connection;
        std::chrono::steady_clock::time_point opened_at;
        std::chrono::steady_clock::time_point idle_since;
        bool tuned = false;  // its journal settings are applied
    };

    explicit Pool(PoolOptions options);
    friend class PooledConnection;
    void give_back(std::unique_ptr<Connection> connection, std::chrono::steady_clock::time_point opened_at, bool tuned);
    bool tune(Connection& connection) const;
    void maintenance_loop();
    void close_expired(std::unique_lock<std::mutex>& lock);
    std::chrono::steady_clock::time_point expiry(const Idle& idle) const;
    void plan_sweep(std::chrono::steady_clock::time_point earliest);
    Result<std::unique_ptr<Connection>> open_connection();
    std::string timeout_error() const;

    PoolOptions m_options;
    Journal m_journal;
    mutable std::mutex m_mutex;
    std::condition_variable m_available;
    std::condition_variable m_maintenance_wake;
    std::deque<Idle> m_idle;
    size_t m_open = 0;  // idle plus handed out plus being opened
    size_t m_opening = 0; // reserved by the maintenance thread, not yet idle
    bool m_stopping = false;
    bool m_restoring = false;
    // The next sweep for expired connections; none is planned (max) while no
    // idle connection can expire, so an unused program is not woken for it.
    std::chrono::steady_clock::time_point m_next_sweep = std::chrono::steady_clock::time_point::max();
    std::string m_last_error;
    std::thread m_maintenance;
};

}
