#pragma once
// A fresh database file made by the built-in migrations, in a temporary
// folder, with helpers that add history rows quickly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/connection.hpp"
#include "db/migrations.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"
#include "support/temp_dir.hpp"

namespace corvanta::db::testing {

inline schema::Timestamp timestamp_at_ms(std::int64_t ms)
{
    return models::from_sys_time(std::chrono::sys_time<std::chrono::nanoseconds>(std::chrono::milliseconds(ms)));
}

// A history entry with only its required fields and a value.
inline models::ClipboardHistory history_entry(std::string id, std::int64_t updated_at)
{
    models::ClipboardHistory entry;
    entry.history_id = std::move(id);
    entry.value = "value of " + entry.history_id;
    entry.created_at = entry.updated_at = updated_at;
    entry.created_date = entry.updated_date = timestamp_at_ms(updated_at);
    return entry;
}

class MigratedDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto opened = Connection::open((m_dir.path() / "corvanta.db").string());
        ASSERT_TRUE(opened) << opened.error().message;
        m_connection = std::move(*opened);
        // Durability is not under test; skipping the syncs keeps each case fast.
        ASSERT_TRUE(m_connection->exec_batch("PRAGMA synchronous = OFF"));
        auto migrated = apply_built_in_migrations(*m_connection);
        ASSERT_TRUE(migrated) << migrated.error().message;
        // The seeds are not part of what these tests look at.
        ASSERT_TRUE(m_connection->exec_batch("DELETE FROM clipboard_history; DELETE FROM link_metadata;"));
    }

    Connection& connection() { return *m_connection; }
    std::unique_ptr<Connection> open_second() { return std::move(Connection::open((m_dir.path() / "corvanta.db").string()).value()); }

    std::int64_t count(const std::string& sql)
    {
        return load_first(connection(), schema::Statement{sql, {}, false}, read_first_column<std::int64_t>).value();
    }

    // Rows "h0" … "h{n-1}", each a millisecond newer than the one before;
    // every `pinned_every`-th pinned and every `link_every`-th with a link row.
    void add_history(int rows, int pinned_every = 0, int link_every = 0)
    {
        auto added = run_in_transaction(connection(), [&]() -> Status {
            for (int index = 0; index < rows; ++index) {
                auto entry = history_entry("h" + std::to_string(index), 1'700'000'000'000 + index);
                if (pinned_every && index % pinned_every == 0)
                    entry.is_pinned = true;
                if (link_every && index % link_every == 0)
                    entry.is_link = true;
                TRY(db::execute(connection(), schema::insert_clipboard_history_stmt(entry)));
                if (link_every && index % link_every == 0)
                    TRY(execute(connection(), schema::Statement{"INSERT INTO link_metadata (metadata_id, history_id) VALUES (?, ?)",
                        {"m" + entry.history_id, entry.history_id}}));
            }
            return {};
        });
        ASSERT_TRUE(added) << added.error().message;
    }

private:
    corvanta::testing::TempDir m_dir;
    std::unique_ptr<Connection> m_connection;
};

}
