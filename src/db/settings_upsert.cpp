/*
 * Writes the settings in list order, each as an update followed by an insert when the update
 * counts 0 rows. A failed statement leaves the lambda at once through TRY, so later settings are
 * not attempted and run_in_transaction receives the error.
 */
#include "db/settings_upsert.hpp"

#include "db/execute.hpp"
#include "schema/settings_statements.hpp"

namespace corvanta::db {

Status upsert_settings_in_transaction(Connection& connection, std::span<const models::Setting> settings, std::string_view opening)
{
    return run_in_transaction(connection, [&]() -> Status {
        for (const auto& setting : settings) {
            // SQLite counts matched rows, so an unchanged value still counts 1.
            if (TRY(execute(connection, schema::update_setting_stmt(setting))) == 0)
                TRY(execute(connection, schema::insert_setting_stmt(setting)));
        }
        return {};
    }, opening);
}

}
