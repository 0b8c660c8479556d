/*
 * Gives the history tests one database per program, opened in an isolated data folder by the first
 * suite and emptied before each test. The helpers write and read rows directly with SQL
 * statements, so a test can set up and inspect data apart from the history services it checks.
 * Every History made for a test reads its time from the fixture's own counter. kill_at runs work
 * in a forked child and leaves the database for the parent to read.
 */
#include "unit/history/history_fixture.hpp"

#include "db/init_db.hpp"
#include "db/row_cursor.hpp"
#include "db/transaction.hpp"
#include "schema/settings_statements.hpp"
#include "services/history/history_tables.hpp"
#include "services/history/upkeep.hpp"
#include "services/settings/settings_upsert.hpp"
#include "support/fault_point.hpp"

#include <csignal>

namespace corvanta::testing {

namespace {

// Removed when the test program ends.
std::unique_ptr<IsolatedHome> home;

// The point kill_at's child stops at (the handler takes no state).
std::string kill_point;

}

// Built on first use, after home, so it is destroyed before the data folder is removed. It holds
// no opened database until SetUpTestSuite has run.
const std::shared_ptr<db::Database>& HistoryDatabase::shared_database()
{
    static const auto database = std::make_shared<db::Database>();
    return database;
}

void HistoryDatabase::SetUpTestSuite()
{
    // GoogleTest calls this for each suite derived from the fixture; later suites keep the folder
    // and database of the first.
    if (home)
        return;
    // The isolated home must exist before the data location is asked for, since that location is
    // fixed for the whole process.
    home = std::make_unique<IsolatedHome>();
    auto location = db::default_data_location();
    ASSERT_TRUE(location);
    db::init_db(database(), *location);
    history_service::prepare_history_tables(*history_service::History::create(shared_database()), *database().connection().value());
}

void HistoryDatabase::SetUp()
{
    exec("DELETE FROM clipboard_history; DELETE FROM link_metadata; DELETE FROM settings; DELETE FROM items;");
    // With an error_code, remove_all reports a failure there instead of throwing; a missing folder
    // is no error.
    std::error_code ignored;
    std::filesystem::remove_all(images_dir(), ignored);
    std::filesystem::remove_all(storage::get_clip_images_dir(), ignored);
    use_write_window(history_service::HistoryOptions {}.write_window);
}

void HistoryDatabase::use_write_window(std::chrono::milliseconds window)
{
    // Replaces the test's History, so a reference taken earlier from history() must not be used
    // after this unless something else shares ownership.
    m_history = history_service::History::create(shared_database(), { .clock = test_clock(), .write_window = window });
}

history_service::Clock HistoryDatabase::test_clock()
{
    // Reads m_now_ms at each call, so advance_ms also moves a History that already exists. The
    // clock holds this fixture's address and must not outlive it.
    return history_service::Clock([this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(m_now_ms)); });
}

void HistoryDatabase::TearDown() { }

models::ClipboardHistory HistoryDatabase::entry(const std::string& id, std::optional<std::int64_t> at_ms)
{
    models::ClipboardHistory row;
    row.history_id = id;
    row.value = "value of " + id;
    row.is_text = true;
    // All four time fields come from one value, so the dates and the millisecond stamps agree.
    row.created_at = row.updated_at = at_ms.value_or(m_now_ms);
    row.created_date = row.updated_date = history_service::to_date_time(row.updated_at);
    return row;
}

void HistoryDatabase::insert(const models::ClipboardHistory& row)
{
    auto connection = database().connection().value();
    auto inserted = db::execute(*connection, schema::insert_clipboard_history_stmt(row));
    // A fatal assertion returns from this helper only; the calling test is marked as failed but
    // runs on.
    ASSERT_TRUE(inserted) << inserted.error().message;
}

void HistoryDatabase::insert_entries(const std::string& prefix, int count, std::int64_t start_ms)
{
    auto connection = database().connection().value();
    auto inserted = db::run_in_transaction(*connection, [&]() -> Status {
        // With prefix "h", count 3 and start 1000 this writes h0 at 1000, h1 at 1001 and h2 at
        // 1002. TRY leaves at the first failed insert and hands its error to the assertion below.
        for (int index = 0; index < count; ++index)
            TRY(db::execute(*connection, schema::insert_clipboard_history_stmt(entry(prefix + std::to_string(index), start_ms + index))));
        return {};
    });
    ASSERT_TRUE(inserted) << inserted.error().message;
}

std::optional<models::ClipboardHistory> HistoryDatabase::row(const std::string& id)
{
    auto connection = database().connection().value();
    auto found = db::load_first(*connection, schema::select_clipboard_history_by_id_stmt(id));
    // A failed query and a missing row both come back as nullopt.
    return found ? std::optional(std::move(*found)) : std::nullopt;
}

std::int64_t HistoryDatabase::count(const std::string& sql)
{
    auto connection = database().connection().value();
    // Reads only the first column of the first row, so the SQL must yield an integer there.
    return db::load_first(*connection, schema::Statement { sql, {}, false }, db::read_first_column<std::int64_t>).value();
}

void HistoryDatabase::exec(const std::string& sql)
{
    auto connection = database().connection().value();
    auto done = connection->exec_batch(sql);
    ASSERT_TRUE(done) << done.error().message;
}

void HistoryDatabase::kill_at(const std::string& point, const std::function<void()>& work)
{
    // The child must share this process's database and memory: a fork, not a
    // re-run. It gets only this thread, so no other may hold a lock then: the
    // upkeep a clear or the first start left runs to its end first.
    GTEST_FLAG_SET(death_test_style, "fast");
    history_service::wait_for_history_upkeep();
    // Set before the fork, so the child's copy of memory holds it.
    kill_point = point;
    EXPECT_EXIT(
        {
            fault::set_handler([](std::string_view reached) {
                // SIGKILL cannot be caught: no destructor or rollback runs in the child. If the
                // point is never reached, _Exit(0) ends the child normally and the expectation
                // fails.
                if (reached == kill_point)
                    std::raise(SIGKILL);
            });
            work();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "")
        << "never reached " << point;
}

void HistoryDatabase::set_setting(models::Setting setting)
{
    auto connection = database().connection().value();
    std::vector<models::Setting> rows { std::move(setting) };
    auto written = settings::upsert_settings_in_transaction(*connection, rows);
    ASSERT_TRUE(written) << written.error().message;
}

settings::SettingsMap HistoryDatabase::settings_map() { return settings::load_all_settings(database()).value(); }

// The values after the name are text, boolean and integer, in that order; each of these helpers
// fills one and leaves the others empty.
models::Setting bool_setting(const std::string& name, bool value) { return { name, std::nullopt, value, std::nullopt }; }
models::Setting int_setting(const std::string& name, std::int32_t value) { return { name, std::nullopt, std::nullopt, value }; }
models::Setting text_setting(const std::string& name, const std::string& value) { return { name, value, std::nullopt, std::nullopt }; }

}
