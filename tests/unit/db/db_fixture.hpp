#pragma once
// A fresh HOME with the application constants pointing at its default data
// folder, as start-up would set them.
#include "storage/data_folder.hpp"
#include "support/temp_dir.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace corvanta::testing {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_home.empty();
        m_default = m_home.home() / ".local/share" / std::string(storage::app_identifier);
        std::filesystem::create_directories(m_default);
        // Set once per process, as at start-up: the path is the same in every test.
        storage::set_app_constants({ m_default, m_home.home() });
        ASSERT_EQ(storage::app_constants().app_data_dir, m_default);
    }

    std::filesystem::path config_file() const { return m_default / "corvanta_settings.yaml"; }

    IsolatedHome& m_home = process_home();
    std::filesystem::path m_default;
};

}
