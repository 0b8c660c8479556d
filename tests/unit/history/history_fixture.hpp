#pragma once
// One isolated data folder per test program (the data folder is fixed once
// per process), emptied before every test, with helpers to add entries and
// settings, and a History of its own per test whose clock the test moves.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "storage/data_folder.hpp"
#include "db/database.hpp"
#include "db/row_cursor.hpp"
#include "models/clipboard_history.hpp"
#include "schema/history_queries.hpp"
#include "schema/history_statements.hpp"
#include "services/history/history.hpp"
#include "services/settings/app_settings.hpp"
#include "support/status_text.hpp"
#include "support/temp_dir.hpp"

namespace corvanta::testing {

class HistoryDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The test program's database, opened once.
    static const std::shared_ptr<db::Database>& shared_database();
    static db::Database& database() { return *shared_database(); }

    // Moves the history clock; it starts at 2025-01-01T00:00:00Z.
    void advance_ms(std::int64_t ms) { m_now_ms += ms; }
    std::int64_t now_ms() const { return m_now_ms; }
    history_service::History& history() { return *m_history; }
    const std::shared_ptr<history_service::History>& shared_history() const { return m_history; }
    const history_service::Clock& clock() const { return m_history->clock(); }
    // A clock of its own that reads the same time.
    history_service::Clock test_clock();
    // A fresh History on the same clock that waits at most `window` for a
    // locked database.
    void use_write_window(std::chrono::milliseconds window);

    // A text entry with the given id, value and time (defaults: now).
    models::ClipboardHistory entry(const std::string& id, std::optional<std::int64_t> at_ms = std::nullopt);
    void insert(const models::ClipboardHistory& row);
    // `count` entries "<prefix><index>", one millisecond apart from `start_ms`, in one transaction.
    void insert_entries(const std::string& prefix, int count, std::int64_t start_ms);
    std::optional<models::ClipboardHistory> row(const std::string& id);
    std::int64_t count(const std::string& sql);
    void exec(const std::string& sql);
    void set_setting(models::Setting setting);
    settings::SettingsMap settings_map();
    std::filesystem::path images_dir() const { return storage::get_clipboard_images_dir(); }
    // Runs `work` in a child process that is killed (SIGKILL) on reaching the
    // fault point `point`, as a kill at that moment would; the test then
    // reads the database the child left. A point never reached fails.
    void kill_at(const std::string& point, const std::function<void()>& work);

private:
    std::int64_t m_now_ms = 1'735'689'600'000;
    std::shared_ptr<history_service::History> m_history;
};

models::Setting bool_setting(const std::string& name, bool value);
models::Setting int_setting(const std::string& name, std::int32_t value);
models::Setting text_setting(const std::string& name, const std::string& value);

}
