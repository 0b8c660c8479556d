#pragma once
// The data half of the set-up step, shared by the program and by
// corvanta-invoke: data folder, database, migrations (and, as they exist,
// the settings and the jobs that depend on them).
#include "db/init_db.hpp"
#include "support/result.hpp"

#include <functional>

namespace corvanta::startup {

Status setup_app_data(const db::DataLocation& location);

// Runs fn on a new thread with an 8 MiB stack and waits for it.
Status run_on_large_stack(std::function<void()> fn);

}
