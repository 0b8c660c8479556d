// Runs the capture on $DISPLAY against the data folder of $XDG_DATA_HOME for
// the given seconds: the process that clipdrive measures. Writes the wall
// time (microseconds since the epoch) of every stored capture's update event
// to the given file, and prints the CPU time it used at the end.
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <vector>
#include <iostream>
#include <thread>

#include "clipboard/clipboard_service.hpp"
#include "db/init_db.hpp"
#include "db/database.hpp"
#include "platform/linux/x11_clipboard.hpp"
#include "services/history/history.hpp"
#include "services/history/history_tables.hpp"

namespace {

using namespace corvanta;

// Default settings, always loaded.
struct DefaultSettings final : settings::SettingsReader {
    settings::SettingsSnapshot snapshot() const override { return m_settings; }
    settings::SettingsSnapshot m_settings = std::make_shared<const settings::SettingsMap>();
};

// Notes the time of every stored capture's update event.
struct StoredTimes final : events::EventSink {
    void emit(const std::string& event, const std::string&) override
    {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        std::lock_guard lock(m_mutex);
        if (event == clipboard::update_event)
            m_stored_at.push_back(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    }
    void emit_to(const std::string&, const std::string&, const std::string&) override { }
    std::mutex m_mutex;
    std::vector<long long> m_stored_at;
};

struct NoTray final : capabilities::TrayMenu {
    void rebuild() override { }
};

struct NoJobs final : cron_jobs::PendingJobs {
    void run_pending() override { }
};

}

int main(int argc, char** argv)
{
    int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    std::string events_file = argc > 2 ? argv[2] : "capture_events.txt";
    auto location = db::default_data_location();
    if (!location)
        return 1;
    auto database = std::make_shared<db::Database>();
    db::init_db(*database, *location);
    auto history = history_service::History::create(database);
    history_service::prepare_history_tables(*history, *database->connection().value());
    // For comparing journal modes: CAPTURE_PROBE_JOURNAL=wal.
    if (const char* journal = std::getenv("CAPTURE_PROBE_JOURNAL"))
        (void)database->connection().value()->exec_batch(std::string("PRAGMA journal_mode = ") + journal + ";");
    // And CAPTURE_PROBE_SYNC=normal on every pooled connection.
    if (const char* sync = std::getenv("CAPTURE_PROBE_SYNC")) {
        std::vector<db::PooledConnection> all;
        for (int index = 0; index < 10; ++index)
            all.push_back(database->connection().value());
        for (auto& connection : all)
            (void)connection->exec_batch(std::string("PRAGMA synchronous = ") + sync + ";");
    }
    auto clipboard = platform::X11Clipboard::open({});
    if (!clipboard) {
        std::cerr << clipboard.error().message << std::endl;
        return 1;
    }
    DefaultSettings settings;
    StoredTimes events;
    NoTray tray;
    NoJobs jobs;
    clipboard::ClipboardService service(std::move(*clipboard));
    service.start({ .settings = settings, .events = events, .tray = tray, .jobs = jobs, .history = *history });
    std::cerr << "capturing" << std::endl;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    service.stop();
    std::ofstream out(events_file);
    for (auto at : events.m_stored_at)
        out << at << "\n";
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::cout << "cpu_seconds " << cpu << std::endl;
    return 0;
}
