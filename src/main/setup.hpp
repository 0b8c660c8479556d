#pragma once
// The data half of the set-up step, shared by the program and by
// corvanta-invoke: data folder, database and migrations, the settings store
// and the settings that must be in order before any window exists.
#include "commands/app_handle.hpp"
#include "db/init_db.hpp"
#include "support/result.hpp"


namespace corvanta::startup {

// Fails only when the settings cannot be loaded; database failures before
// that are fatal.
Status setup_app_data(const db::DataLocation& location, commands::AppHandle& app);

}
