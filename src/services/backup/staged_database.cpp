/*
 * Tests whether a staged database file can serve this program, without changing the file. It is
 * opened read-only, checked for integrity and for migrations unknown here, then copied into
 * memory, where the built-in migrations run on the copy. The resulting table names are compared
 * with those of an empty database migrated the same way, so no separate list of tables has to be
 * kept.
 */
#include "services/backup/staged_database.hpp"

#include "db/connection.hpp"
#include "db/migrations.hpp"
#include "db/online_backup.hpp"
#include "db/row_cursor.hpp"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace corvanta::backup {

namespace {

constexpr const char* table_names = "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name";

// Every text the statement's first column yields.
Result<std::vector<std::string>> first_column(db::Connection& connection, const char* sql)
{
    return db::load_rows(connection, schema::Statement { sql, {} }, db::read_first_column<std::string>);
}

// The level must be one this program knows: a database from a newer program
// may hold changes the built-in migrations cannot read.
Status check_level(db::Connection& connection)
{
    auto tables = TRY(first_column(connection, table_names));
    if (std::find(tables.begin(), tables.end(), "schema_migrations") == tables.end())
        return fail("it holds no migration record");
    auto applied = TRY(first_column(connection, "SELECT version FROM schema_migrations"));
    std::set<std::string> known;
    for (const auto& migration : db::built_in_migrations())
        known.insert(db::migration_version(migration.name));
    // The file's versions need only be a subset of the known ones: with 1, 2 and 3 known, a file
    // holding 1 and 2 passes, and one holding 1 and 4 fails on 4.
    for (const auto& version : applied) {
        if (!known.contains(version))
            return fail("it was made by a newer version of the program (migration " + version + ")");
    }
    return {};
}

// Changes the database behind the connection, so both callers pass one held in memory. The names
// are read last, to include the tables the migrations create.
Result<std::set<std::string>> migrated_tables(db::Connection& connection)
{
    auto applied = db::apply_built_in_migrations(connection);
    if (!applied)
        return fail(applied.error().message);
    auto tables = TRY(first_column(connection, table_names));
    return std::set<std::string>(tables.begin(), tables.end());
}

// The tables a new database gets from the migrations.
Result<std::set<std::string>> expected_tables()
{
    auto fresh = TRY(db::Connection::open(":memory:"));
    return migrated_tables(*fresh);
}

Status check_schema(db::Connection& source)
{
    TRY_STATUS(check_level(source));
    // In memory the migrations may run without touching the file.
    auto copy = TRY(db::copy_into_memory(source));
    auto tables = TRY(migrated_tables(*copy));
    auto expected = TRY(expected_tables());
    // Only missing names count: extra tables are accepted, and columns are not compared.
    for (const auto& table : expected) {
        if (!tables.contains(table))
            return fail("it lacks the table " + table);
    }
    return {};
}

}

Status check_staged_database(const std::filesystem::path& path)
{
    // TRY returns from the enclosing function, so the lambda gathers the failures in one place,
    // where they get their common prefix.
    auto checked = [&]() -> Status {
        auto connection = TRY(db::open_read_only(path));
        TRY_STATUS(db::integrity_check(*connection));
        return check_schema(*connection);
    }();
    if (!checked)
        return fail("Backup file holds no valid database: " + checked.error().message);
    return {};
}

}
