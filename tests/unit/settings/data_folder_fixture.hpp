#pragma once
// An isolated home whose default data folder holds a migrated database that
// the test's own Database serves, as after start-up.
#include "storage/data_folder.hpp"
#include "db/database.hpp"
#include "services/settings/relocation.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace corvanta::testing {

class DataFolderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_home.empty();
        m_default = m_home.home() / ".local/share" / std::string(storage::app_identifier);
        std::filesystem::create_directories(m_default);
        // Set once per process, as at start-up: the path is the same in every test.
        storage::set_app_constants({ m_default, m_home.home() });
        ASSERT_EQ(storage::app_constants().app_data_dir, m_default);
        auto pool = settings::open_migrated_pool(m_default / storage::database_file_name);
        ASSERT_TRUE(pool) << pool.error().message;
        m_database.replace(std::move(*pool));
    }

    // Runs SQL on a connection of the live pool.
    void exec(const std::string& sql)
    {
        auto connection = m_database.connection().value();
        ASSERT_EQ(sqlite3_exec(connection->handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    std::int64_t count(const std::string& sql)
    {
        auto connection = m_database.connection().value();
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection->handle(), sql.c_str(), -1, &statement, nullptr);
        std::int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    }

    IsolatedHome& m_home = process_home();
    std::filesystem::path m_default;
    db::Database m_database;
};

}
