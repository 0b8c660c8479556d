/*
 * Brings a database up to date one migration at a time. Each round of apply_migrations opens a
 * transaction, asks next_pending for the lowest version not yet in schema_migrations, and lets
 * run_one execute its SQL and record it before the commit. The script and its record therefore
 * take effect together or not at all. The loop ends when nothing is pending or at the first
 * failure, and migrations committed in earlier rounds stay applied.
 */
#include "db/migrations.hpp"

#include "db/connection.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <sqlite3.h>

namespace corvanta::db {

namespace {

constexpr const char* create_bookkeeping =
    "CREATE TABLE IF NOT EXISTS schema_migrations (version VARCHAR(50) PRIMARY KEY NOT NULL, "
    "run_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP)";
constexpr const char* select_applied = "SELECT `schema_migrations`.`version` FROM `schema_migrations` ORDER BY `schema_migrations`.`version` DESC";
constexpr const char* insert_applied = "INSERT INTO `schema_migrations` (`version`) VALUES (?)";

Result<std::set<std::string>> applied_versions(Connection& connection)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection.handle(), select_applied, -1, &statement, nullptr) != SQLITE_OK)
        return fail(ErrorKind::Database, connection.last_error());
    std::set<std::string> versions;
    int code;
    // The last code is kept past the loop to tell a finished read from a broken one. A partial set
    // must not be returned, since versions missing from it would be run a second time.
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        versions.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE)
        return fail(ErrorKind::Database, connection.last_error());
    return versions;
}

// Must run inside the migration's transaction. The version is the primary key, so recording one
// twice fails instead of adding a row.
Status record_version(Connection& connection, const std::string& version)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection.handle(), insert_applied, -1, &statement, nullptr) != SQLITE_OK)
        return fail(ErrorKind::Database, connection.last_error());
    sqlite3_bind_text(statement, 1, version.data(), int(version.size()), SQLITE_TRANSIENT);
    int code = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE)
        return fail(ErrorKind::Database, connection.last_error());
    return {};
}

Status run_one(Connection& connection, const Migration& migration, const std::string& version)
{
    // all_of is true for an empty range, so an empty script is refused as well as a blank one.
    // Taking unsigned char matters because isspace is undefined for negative values.
    if (std::all_of(migration.up.begin(), migration.up.end(), [](unsigned char c) { return std::isspace(c); }))
        return fail(ErrorKind::Database, "Attempted to run an empty migration.");
    TRY_STATUS(connection.exec_batch(migration.up));
    return record_version(connection, version);
}

// A failed batch may already have ended the transaction itself.
void roll_back(Connection& connection)
{
    if (connection.in_transaction())
        (void)connection.exec_batch("ROLLBACK");
}

using Pending = std::pair<std::string, const Migration*>;

// The first migration by version that the database has not had, read under
// the caller's write lock.
Result<std::optional<Pending>> next_pending(Connection& connection, const std::vector<Migration>& migrations)
{
    TRY_STATUS(connection.exec_batch(create_bookkeeping));
    auto applied = TRY(applied_versions(connection));
    std::optional<Pending> first;
    for (const auto& migration : migrations) {
        auto version = migration_version(migration.name);
        // Versions compare as text, so "10" sorts before "9"; they need equal lengths to follow
        // numeric order. If two migrations share a version, the strict comparison keeps the one
        // listed first, and once it is recorded the other counts as applied.
        if (!applied.contains(version) && (!first || version < first->first))
            first = Pending { version, &migration };
    }
    return first;
}

}

// For example, "2023-06-01-120000_create_items" gives "20230601120000". A name without an
// underscore is used whole, because substr then runs to the end.
std::string migration_version(const std::string& name)
{
    std::string version = name.substr(0, name.find('_'));
    std::erase(version, '-');
    return version;
}

Result<std::vector<std::string>> apply_migrations(Connection& connection, const std::vector<Migration>& migrations)
{
    std::vector<std::string> done;
    // Each migration runs in its own transaction, which takes the write lock
    // before the applied versions are read: a second runner on the same file
    // waits, then finds the migration applied instead of running it again.
    while (true) {
        TRY_STATUS(connection.exec_batch("BEGIN IMMEDIATE"));
        auto next = next_pending(connection, migrations);
        if (!next) {
            roll_back(connection);
            return std::unexpected(std::move(next).error());
        }
        if (!*next) {
            // Commits even with nothing left to run, because next_pending may just have created
            // the bookkeeping table in this transaction.
            if (auto committed = connection.exec_batch("COMMIT"); !committed) {
                roll_back(connection);
                return std::unexpected(std::move(committed).error());
            }
            return done;
        }
        // These are references into next, and migration points into the caller's vector, so both
        // must outlive the round.
        const auto& [version, migration] = **next;
        auto ran = run_one(connection, *migration, version);
        if (ran)
            ran = connection.exec_batch("COMMIT");
        if (!ran) {
            roll_back(connection);
            return fail(ErrorKind::Database, "Failed to run " + version + " with: " + ran.error().message);
        }
        done.push_back(version);
    }
}

Result<std::vector<std::string>> apply_built_in_migrations(Connection& connection)
{
    return apply_migrations(connection, built_in_migrations());
}

}
