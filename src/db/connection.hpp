#pragma once
// One SQLite connection with its prepared-statement cache and the state of
// the immediate transaction run on it. The pool creates these with open() and
// hands each to one caller at a time, so nothing here takes a lock.
#include "support/result.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace corvanta::db {

// Idle: no transaction of ours; Open: begun and neither committed nor rolled
// back; Broken: a ROLLBACK failed, so no transaction may begin here again.
enum class TransactionState { Idle, Open, Broken };

// ReadWrite creates a missing file and allows URI file names; ReadOnly opens
// an existing file as it is and never writes to it.
enum class OpenMode { ReadWrite, ReadOnly };

class Connection {
public:
    static Result<std::unique_ptr<Connection>> open(const std::string& path, OpenMode mode = OpenMode::ReadWrite);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_handle; }

    // Runs one or more statements as a batch; no values are bound.
    Status exec_batch(const std::string& sql);
    // True while a transaction is open (SQLite is not in autocommit mode).
    bool in_transaction() const;
    std::string last_error() const;
    // True when the last failure was a lock held by another connection
    // (SQLITE_BUSY or SQLITE_LOCKED, any extended form).
    bool last_failure_was_busy() const;
    // True when the last failure broke a constraint (unique, not null ...).
    bool last_failure_was_constraint() const;

    // The statement cache, keyed by SQL text. Entries are reset after every use
    // and finalised when the connection closes.
    sqlite3_stmt* cached_statement(const std::string& sql) const;
    void cache_statement(const std::string& sql, sqlite3_stmt* statement);
    std::size_t cached_statement_count() const { return m_cache.size(); }
    // How many statements this connection has prepared (cached or one-off).
    std::uint64_t prepared_count() const { return m_prepared_count; }
    void count_prepared() { ++m_prepared_count; }

    TransactionState transaction_state() const { return m_transaction_state; }
    void set_transaction_state(TransactionState state) { m_transaction_state = state; }

private:
    explicit Connection(sqlite3* handle) : m_handle(handle) {}
    sqlite3* m_handle = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> m_cache;
    std::uint64_t m_prepared_count = 0;
    TransactionState m_transaction_state = TransactionState::Idle;
};

}
