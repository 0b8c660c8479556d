/*
 * Reads all settings, and writes them by update first and insert second. The row count from
 * `exec_update_setting` decides whether `exec_insert_setting` runs, and both use the connection
 * whose transaction `run_in_transaction` holds open.
 */
#include "db/statement_settings.hpp"

#include "db/row_cursor.hpp"
#include "schema/settings_statements.hpp"

namespace corvanta::db {

Result<std::vector<models::Setting>> load_settings_rows(Connection& connection)
{
    return load_rows(connection, schema::select_all_settings_stmt(), build_setting_row);
}

Result<std::uint64_t> exec_update_setting(Connection& connection, const models::Setting& setting)
{
    return execute(connection, schema::update_setting_stmt(setting));
}

Result<std::uint64_t> exec_insert_setting(Connection& connection, const models::Setting& setting)
{
    return execute(connection, schema::insert_setting_stmt(setting));
}

Status upsert_settings_in_transaction(Connection& connection, std::span<const models::Setting> settings, std::string_view opening)
{
    return run_in_transaction(connection, [&]() -> Status {
        // A setting listed twice is inserted at most once: the second pass updates the row the
        // first one wrote, so the last value stays.
        for (const auto& setting : settings) {
            // SQLite counts matched rows, so an unchanged value still counts 1.
            if (TRY(exec_update_setting(connection, setting)) == 0)
                TRY(exec_insert_setting(connection, setting));
        }
        return {};
    }, opening);
}

}
