/*
 * Gives every suite in the program the same database in an isolated data folder. The first suite
 * to start creates the folder and the schema, and SetUp then empties the table before each test.
 * Tests therefore share the connection source but not their rows.
 */
#include "unit/link_metadata/link_database.hpp"

#include "storage/data_folder.hpp"
#include "db/init_db.hpp"
#include "db/row_cursor.hpp"
#include "schema/link_metadata_statements.hpp"
#include "services/link_metadata/rows.hpp"
#include "support/temp_dir.hpp"

#include <memory>

namespace corvanta::testing {

namespace {

// Kept at file level so that the folder outlives the individual suites.
std::unique_ptr<IsolatedHome> home;

}

db::Database& LinkDatabase::database()
{
    static db::Database database;
    return database;
}

void LinkDatabase::SetUpTestSuite()
{
    // GoogleTest calls this once for each derived suite, but the folder and schema are to be set
    // up only once.
    if (home)
        return;
    home = std::make_unique<IsolatedHome>();
    auto location = db::default_data_location();
    ASSERT_TRUE(location);
    db::init_db(database(), *location);
}

void LinkDatabase::SetUp()
{
    auto connection = database().connection().value();
    ASSERT_TRUE(connection->exec_batch("DELETE FROM link_metadata;"));
}

std::int64_t LinkDatabase::row_count()
{
    auto connection = database().connection().value();
    auto count = db::load_first(*connection, schema::Statement { "SELECT COUNT(*) FROM link_metadata", {}, false },
        db::read_first_column<std::int64_t>);
    // A failed query gives -1, which no expected count can match.
    return count ? *count : -1;
}

std::optional<models::LinkMetadata> LinkDatabase::row_by_id(const std::string& metadata_id)
{
    auto connection = database().connection().value();
    auto row = db::load_first(*connection, schema::select_link_metadata_by_id_stmt(metadata_id));
    return row ? std::optional(*row) : std::nullopt;
}

void LinkDatabase::store(const models::LinkMetadata& row)
{
    auto stored = rows.insert_link_metadata(row);
    ASSERT_TRUE(stored) << stored.error().message;
}

}
