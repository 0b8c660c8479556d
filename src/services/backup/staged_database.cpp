#include "services/backup/staged_database.hpp"

#include "db/connection.hpp"
#include "db/migrations.hpp"

#include <algorithm>
#include <memory>
#include <set>
#include <sqlite3.h>
#include <string>

namespace corvanta::backup {

namespace {

using Handle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Result<Handle> open_read_only(const std::filesystem::path& path)
{
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Handle handle(raw, sqlite3_close);
    if (code != SQLITE_OK)
        return fail(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code));
    return handle;
}

// Every text the statement's first column yields.
Result<std::vector<std::string>> first_column(sqlite3* connection, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(connection));
    std::vector<std::string> values;
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        auto text = sqlite3_column_text(statement, 0);
        values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE)
        return fail(sqlite3_errmsg(connection));
    return values;
}

Status quick_check(sqlite3* connection)
{
    auto answer = TRY(first_column(connection, "PRAGMA quick_check"));
    if (answer.size() != 1 || answer.front() != "ok")
        return fail(answer.empty() ? std::string("the quick check gave no answer") : answer.front());
    return {};
}

constexpr const char* table_names = "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name";

// The level must be one this program knows: a database from a newer program
// may hold changes the built-in migrations cannot read.
Status check_level(sqlite3* connection)
{
    auto tables = TRY(first_column(connection, table_names));
    if (std::find(tables.begin(), tables.end(), "schema_migrations") == tables.end())
        return fail("it holds no migration record");
    auto applied = TRY(first_column(connection, "SELECT version FROM schema_migrations"));
    std::set<std::string> known;
    for (const auto& migration : db::built_in_migrations())
        known.insert(db::migration_version(migration.name));
    for (const auto& version : applied) {
        if (!known.contains(version))
            return fail("it was made by a newer version of the program (migration " + version + ")");
    }
    return {};
}

// Copies the database into memory, where the migrations may run without
// touching the file.
Result<std::unique_ptr<db::Connection>> copy_into_memory(sqlite3* source)
{
    auto copy = TRY(db::Connection::open(":memory:"));
    sqlite3_backup* backup = sqlite3_backup_init(copy->handle(), "main", source, "main");
    if (!backup)
        return fail(copy->last_error());
    int code = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE)
        return fail(sqlite3_errstr(code));
    return copy;
}

Result<std::set<std::string>> migrated_tables(db::Connection& connection)
{
    auto applied = db::apply_built_in_migrations(connection);
    if (!applied)
        return fail(applied.error().message);
    auto tables = TRY(first_column(connection.handle(), table_names));
    return std::set<std::string>(tables.begin(), tables.end());
}

// The tables a new database gets from the migrations.
Result<std::set<std::string>> expected_tables()
{
    auto fresh = TRY(db::Connection::open(":memory:"));
    return migrated_tables(*fresh);
}

Status check_schema(sqlite3* source)
{
    TRY_STATUS(check_level(source));
    auto copy = TRY(copy_into_memory(source));
    auto tables = TRY(migrated_tables(*copy));
    auto expected = TRY(expected_tables());
    for (const auto& table : expected) {
        if (!tables.contains(table))
            return fail("it lacks the table " + table);
    }
    return {};
}

}

Status check_staged_database(const std::filesystem::path& path)
{
    auto checked = [&]() -> Status {
        auto connection = TRY(open_read_only(path));
        TRY_STATUS(quick_check(connection.get()));
        return check_schema(connection.get());
    }();
    if (!checked)
        return fail("Backup file holds no valid database: " + checked.error().message);
    return {};
}

}
