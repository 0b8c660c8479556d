#pragma once
// The operations on settings, and the settings write: one immediate
// transaction that updates each setting's row and inserts it when no row was
// updated, all or nothing.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "db/row_records.hpp"
#include "db/statement.hpp"
#include "db/transaction.hpp"

namespace corvanta::db {

Result<std::vector<models::Setting>> load_settings_rows(Connection& connection);
Result<std::uint64_t> exec_update_setting(Connection& connection, const models::Setting& setting);
Result<std::uint64_t> exec_insert_setting(Connection& connection, const models::Setting& setting);

// An empty list still begins and commits; refuses on a connection whose
// transaction is open or broken.
Status upsert_settings_in_transaction(Connection& connection, std::span<const models::Setting> settings,
    std::string_view opening = begin_immediate);

}
