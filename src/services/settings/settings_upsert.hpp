#pragma once
// The settings write: one immediate transaction that updates each setting's
// row and inserts it when no row was updated, all or nothing.
#include <span>
#include <string_view>

#include "db/transaction.hpp"
#include "models/setting.hpp"

namespace corvanta::settings {

// An empty list still begins and commits; refuses on a connection whose
// transaction is open or broken.
Status upsert_settings_in_transaction(db::Connection& connection, std::span<const models::Setting> settings,
    std::string_view opening = db::begin_immediate);

}
