#pragma once
// The migration runner: brings a database's schema up to date with the
// built-in migrations, recording each applied version in schema_migrations.
#include "support/result.hpp"

#include <string>
#include <vector>

namespace corvanta::db {

class Connection;

struct Migration {
    std::string name;
    std::string up;
    std::string down; // kept for reference; never run
    bool run_in_transaction = true;
};

const std::vector<Migration>& built_in_migrations();
const char* seed3_script();

// The part of the name before the first "_" with every "-" removed.
std::string migration_version(const std::string& name);

// Applies the pending migrations in version order, each in its own
// transaction; answers the versions applied, or the first failure as
// "Failed to run {version} with: {error}".
Result<std::vector<std::string>> apply_migrations(Connection& connection, const std::vector<Migration>& migrations);
Result<std::vector<std::string>> apply_built_in_migrations(Connection& connection);

}
