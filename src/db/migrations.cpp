#include "db/migrations.hpp"

#include "db/connection.hpp"

#include <algorithm>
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
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        versions.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE)
        return fail(ErrorKind::Database, connection.last_error());
    return versions;
}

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
    if (std::all_of(migration.up.begin(), migration.up.end(), [](unsigned char c) { return std::isspace(c); }))
        return fail(ErrorKind::Database, "Attempted to run an empty migration.");
    TRY_STATUS(connection.exec_batch(migration.up));
    return record_version(connection, version);
}

}

std::string migration_version(const std::string& name)
{
    std::string version = name.substr(0, name.find('_'));
    std::erase(version, '-');
    return version;
}

Result<std::vector<std::string>> apply_migrations(Connection& connection, const std::vector<Migration>& migrations)
{
    TRY_STATUS(connection.exec_batch(create_bookkeeping));
    auto applied = TRY(applied_versions(connection));

    std::vector<std::pair<std::string, const Migration*>> pending;
    for (const auto& migration : migrations) {
        auto version = migration_version(migration.name);
        if (!applied.contains(version))
            pending.emplace_back(version, &migration);
    }
    std::sort(pending.begin(), pending.end(), [](auto& a, auto& b) { return a.first < b.first; });

    std::vector<std::string> done;
    for (const auto& [version, migration] : pending) {
        TRY_STATUS(connection.exec_batch("BEGIN"));
        if (auto ran = run_one(connection, *migration, version); !ran) {
            // A failed batch may already have ended the transaction itself.
            if (connection.in_transaction())
                (void)connection.exec_batch("ROLLBACK");
            return fail(ErrorKind::Database, "Failed to run " + version + " with: " + ran.error().message);
        }
        if (auto committed = connection.exec_batch("COMMIT"); !committed) {
            if (connection.in_transaction())
                (void)connection.exec_batch("ROLLBACK");
            return fail(ErrorKind::Database, "Failed to run " + version + " with: " + committed.error().message);
        }
        done.push_back(version);
    }
    return done;
}

Result<std::vector<std::string>> apply_built_in_migrations(Connection& connection)
{
    return apply_migrations(connection, built_in_migrations());
}

}
