#pragma once
// The settings write: one immediate transaction that updates each setting's
// row and inserts it when no row was updated, all or nothing.
#include <span>
#include <string_view>

#include "db/transaction.hpp"
#include "models/setting.hpp"

namespace corvanta::db {

// An empty list still begins and commits; refuses on a connection whose
// transaction is open or broken.
Status upsert_settings_in_transaction(Connection& connection, std::span<const models::Setting> settings,
    std::string_view opening = begin_immediate);

}
