#pragma once
// One isolated data folder per test program, with the link metadata table
// emptied before every test.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "db/database.hpp"
#include "models/link_metadata.hpp"
#include "services/link_metadata/rows.hpp"

namespace corvanta::testing {

class LinkDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // The test program's own database.
    static db::Database& database();

    std::int64_t row_count();
    std::optional<models::LinkMetadata> row_by_id(const std::string& metadata_id);
    void store(const models::LinkMetadata& row);

    const link_metadata::LinkRows rows { database() };
};

}
