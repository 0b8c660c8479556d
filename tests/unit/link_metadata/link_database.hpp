#pragma once
// One isolated data folder per test program, with the link metadata table
// emptied before every test.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "models/link_metadata.hpp"

namespace corvanta::testing {

class LinkDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    std::int64_t row_count();
    std::optional<models::LinkMetadata> row_by_id(const std::string& metadata_id);
    void store(const models::LinkMetadata& row);
};

}
