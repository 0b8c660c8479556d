/*
 * Writes a list of settings inside one transaction, trying an update first and inserting only when
 * the update matched no row.
 */
#include "services/settings/settings_upsert.hpp"

#include "db/execute.hpp"
#include "schema/settings_statements.hpp"

namespace corvanta::settings {

Status upsert_settings_in_transaction(db::Connection& connection, std::span<const models::Setting> settings, std::string_view opening)
{
    // TRY leaves the lambda with the error at the first failed statement, so the later settings
    // are not attempted and the transaction runner receives the failure.
    return db::run_in_transaction(connection, [&]() -> Status {
        // The order of the list matters when a setting occurs twice: the second pass finds the row
        // that the first one wrote and updates it, so the later value stays.
        for (const auto& setting : settings) {
            // SQLite counts matched rows, so an unchanged value still counts 1.
            if (TRY(db::execute(connection, schema::update_setting_stmt(setting))) == 0)
                TRY(db::execute(connection, schema::insert_setting_stmt(setting)));
        }
        return {};
    }, opening);
}

}
