#include "db/pool.hpp"

#include <sqlite3.h>

namespace corvanta::db {

using Clock = std::chrono::steady_clock;

namespace {

// Debian's SQLite allows far more variables; the chunking rules of the
// statement layer assume this limit.
constexpr int max_bound_variables = 32766;

bool passes_check(Connection& connection) { return connection.exec_batch("SELECT 1").has_value(); }

// Reading the schema table brings the connection's copy of the schema up to
// date when another connection changed it. Without that, the next statement
// is parsed against the old copy, and a trigger that writes the full-text
// index makes SQLite connect that table in the middle of the parse: its own
// reads find the schema changed and drop it under the statement being parsed,
// which then fails ("no such table"). A failed read here (a full disk, say)
// is left to the caller's own statement to report.
void refresh_schema(Connection& connection) { (void)connection.exec_batch("SELECT 1 FROM sqlite_schema LIMIT 1"); }

}

PooledConnection::PooledConnection(std::shared_ptr<Pool> pool, std::unique_ptr<Connection> connection, Clock::time_point opened_at, bool tuned)
    : m_pool(std::move(pool))
    , m_connection(std::move(connection))
    , m_opened_at(opened_at)
    , m_tuned(tuned)
{
}

PooledConnection& PooledConnection::operator=(PooledConnection&& other) noexcept
{
    if (this != &other) {
        give_back();
        m_pool = std::move(other.m_pool);
        m_connection = std::move(other.m_connection);
        m_opened_at = other.m_opened_at;
        m_tuned = other.m_tuned;
    }
    return *this;
}

PooledConnection::~PooledConnection() { give_back(); }

void PooledConnection::give_back()
{
    if (m_pool && m_connection)
        m_pool->give_back(std::move(m_connection), m_opened_at, m_tuned);
    m_pool.reset();
}

Pool::Pool(PoolOptions options)
    : m_options(std::move(options))
    , m_journal(journal_for_database(m_options.path))
{
}

Result<std::shared_ptr<Pool>> Pool::create(PoolOptions options)
{
    std::shared_ptr<Pool> pool(new Pool(std::move(options)));
    pool->m_maintenance = std::thread([raw = pool.get()] { raw->maintenance_loop(); });
    std::unique_lock lock(pool->m_mutex);
    // A connection still being opened at the deadline may yet fail: only
    // opened ones count.
    bool ready = pool->m_available.wait_for(lock, pool->m_options.checkout_timeout,
        [&] { return pool->m_open - pool->m_opening >= pool->m_options.max_size; });
    if (!ready)
        return fail(ErrorKind::Database, pool->timeout_error());
    return pool;
}

Pool::~Pool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_maintenance_wake.notify_all();
    if (m_maintenance.joinable())
        m_maintenance.join();
}

std::string Pool::timeout_error() const
{
    std::string text = "timed out waiting for connection";
    if (!m_last_error.empty())
        text += ": " + m_last_error;
    return text;
}

// The journal settings wait for the connection's first checkout (tune): they
// read the schema into the connection, which one never handed out does not
// need.
Result<std::unique_ptr<Connection>> Pool::open_connection()
{
    auto connection = TRY(Connection::open(m_options.path));
    sqlite3_limit(connection->handle(), SQLITE_LIMIT_VARIABLE_NUMBER, max_bound_variables);
    TRY_STATUS(connection->exec_batch("PRAGMA busy_timeout = " + std::to_string(m_options.busy_timeout.count()) + ";"));
    return connection;
}

// Without waiting for a lock: while another connection holds the database,
// the settings are left for the connection's next checkout, and the caller's
// own statement meets the lock as it would have anyway.
bool Pool::tune(Connection& connection) const
{
    sqlite3_busy_timeout(connection.handle(), 0);
    bool applied = apply_journal(connection, m_journal).has_value();
    sqlite3_busy_timeout(connection.handle(), static_cast<int>(m_options.busy_timeout.count()));
    return applied;
}

Result<PooledConnection> Pool::checkout() { return checkout(m_options.checkout_timeout); }

Result<PooledConnection> Pool::checkout(std::chrono::milliseconds timeout)
{
    auto deadline = Clock::now() + timeout;
    std::unique_lock lock(m_mutex);
    while (true) {
        if (m_restoring)
            return fail(ErrorKind::Database, "the database is being restored");
        if (!m_idle.empty()) {
            // The connection back last goes out first: the few in use keep
            // their schema and page cache warm, and the rest, never used,
            // hold neither.
            Idle idle = std::move(m_idle.back());
            m_idle.pop_back();
            lock.unlock();
            if (passes_check(*idle.connection)) {
                bool tuned = idle.tuned || tune(*idle.connection);
                refresh_schema(*idle.connection);
                return PooledConnection(shared_from_this(), std::move(idle.connection), idle.opened_at, tuned);
            }
            idle.connection.reset();
            lock.lock();
            --m_open;
            m_maintenance_wake.notify_one();
            continue;
        }
        m_maintenance_wake.notify_one();
        // The wait releases the pool's mutex, so returns and opens go on.
        if (m_available.wait_until(lock, deadline) == std::cv_status::timeout && m_idle.empty() && !m_restoring)
            return fail(ErrorKind::Database, timeout_error());
    }
}

void Pool::give_back(std::unique_ptr<Connection> connection, Clock::time_point opened_at, bool tuned)
{
    // A connection whose transaction is still open (or was left broken by a
    // failed COMMIT) must never serve another caller.
    bool discard = connection->in_transaction() || connection->transaction_state() != TransactionState::Idle;
    if (discard)
        connection.reset();
    std::lock_guard lock(m_mutex);
    if (discard) {
        --m_open;
        m_maintenance_wake.notify_one();
        m_available.notify_all();
        return;
    }
    m_idle.push_back({ std::move(connection), opened_at, Clock::now(), tuned });
    // Only a connection that expires before the planned sweep (or with none
    // planned) needs the sweeper; the usual return wakes nobody.
    if (auto due = expiry(m_idle.back()); due < m_next_sweep) {
        m_next_sweep = due;
        m_maintenance_wake.notify_one();
    }
    m_available.notify_all();
}

Clock::time_point Pool::expiry(const Idle& idle) const
{
    // Expired means strictly older than the limits.
    return std::min(idle.opened_at + m_options.max_lifetime, idle.idle_since + m_options.idle_timeout) + 1ms;
}

// Sweeps run no more often than the maintenance interval, and only when an
// idle connection can have expired by then.
void Pool::plan_sweep(Clock::time_point earliest)
{
    auto due = Clock::time_point::max();
    for (const auto& idle : m_idle)
        due = std::min(due, expiry(idle));
    m_next_sweep = due == Clock::time_point::max() ? due : std::max(earliest, due);
}

void Pool::close_expired(std::unique_lock<std::mutex>& lock)
{
    auto now = Clock::now();
    std::deque<Idle> kept;
    std::deque<Idle> expired;
    for (auto& idle : m_idle) {
        bool too_old = now - idle.opened_at > m_options.max_lifetime || now - idle.idle_since > m_options.idle_timeout;
        (too_old ? expired : kept).push_back(std::move(idle));
    }
    m_idle = std::move(kept);
    m_open -= expired.size();
    lock.unlock();
    expired.clear();
    lock.lock();
}

void Pool::maintenance_loop()
{
    auto delay = std::chrono::milliseconds(400);
    auto last_sweep = Clock::now();
    std::unique_lock lock(m_mutex);
    plan_sweep(last_sweep + m_options.maintenance_interval);
    while (!m_stopping) {
        if (Clock::now() >= m_next_sweep) {
            close_expired(lock);
            last_sweep = Clock::now();
        }
        plan_sweep(last_sweep + m_options.maintenance_interval);
        if (m_open < m_options.max_size && !m_restoring) {
            ++m_open; // reserve the slot while opening without the lock
            ++m_opening;
            lock.unlock();
            auto opened = open_connection();
            lock.lock();
            --m_opening;
            if (opened) {
                // Behind the used ones, which go out first.
                m_idle.push_front({ std::move(*opened), Clock::now(), Clock::now(), false });
                delay = std::chrono::milliseconds(400);
                m_available.notify_all();
                continue;
            }
            --m_open;
            m_available.notify_all();
            m_last_error = opened.error().message;
            m_maintenance_wake.wait_for(lock, delay, [&] { return m_stopping; });
            delay = std::min(delay * 2, std::chrono::duration_cast<std::chrono::milliseconds>(m_options.checkout_timeout / 2));
            continue;
        }
        auto planned = m_next_sweep;
        auto woken = [&] { return m_stopping || (m_open < m_options.max_size && !m_restoring) || m_next_sweep != planned; };
        if (planned == Clock::time_point::max())
            m_maintenance_wake.wait(lock, woken);
        else
            m_maintenance_wake.wait_until(lock, planned, woken);
    }
    m_idle.clear();
}

void Pool::set_restoring(bool restoring)
{
    std::lock_guard lock(m_mutex);
    m_restoring = restoring;
    m_available.notify_all();
    m_maintenance_wake.notify_one();
}

namespace {

// The first column of wal_checkpoint's row is 1 when a reader or writer of
// another process kept the log from being moved in whole.
Status checkpoint_truncate(Connection& connection)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection.handle(), "PRAGMA wal_checkpoint(TRUNCATE)", -1, &statement, nullptr) != SQLITE_OK)
        return fail(ErrorKind::Database, connection.last_error());
    int code = sqlite3_step(statement);
    bool busy = code == SQLITE_ROW && sqlite3_column_int(statement, 0) != 0;
    sqlite3_finalize(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        return fail(ErrorKind::Database, connection.last_error());
    if (busy)
        return fail(ErrorKind::Database, "the database is in use by another program");
    return {};
}

}

Status Pool::checkpoint_and_close()
{
    std::deque<Idle> closing;
    {
        std::unique_lock lock(m_mutex);
        // An open already under way when restoring began still lands in the
        // idle list; it is not a connection in use.
        if (m_restoring)
            m_available.wait_for(lock, m_options.checkout_timeout, [&] { return m_opening == 0; });
        if (!m_restoring || m_idle.size() != m_open)
            return fail(ErrorKind::Database, "the database is in use");
        closing = std::move(m_idle);
        m_idle.clear();
        m_open = 0;
    }
    Status checkpointed = {};
    if (!closing.empty())
        checkpointed = checkpoint_truncate(*closing.front().connection);
    closing.clear();
    return checkpointed;
}

bool Pool::restoring() const
{
    std::lock_guard lock(m_mutex);
    return m_restoring;
}

bool Pool::wait_until_all_returned(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_available.wait_for(lock, timeout, [&] { return m_idle.size() == m_open; });
}

size_t Pool::open_connections() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

}
