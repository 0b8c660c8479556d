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
        storage::reset_app_constants_for_testing();
        m_default = m_home.home() / ".local/share" / std::string(storage::app_identifier);
        std::filesystem::create_directories(m_default);
        storage::set_app_constants({ m_default, m_home.home() });
    }
    void TearDown() override { storage::reset_app_constants_for_testing(); }

    std::filesystem::path config_file() const { return m_default / "corvanta_settings.yaml"; }

    IsolatedHome m_home;
    std::filesystem::path m_default;
};

}
