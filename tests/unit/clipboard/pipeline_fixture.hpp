#pragma once
// The capture pipeline against the fake clipboard and a real history
// database, with the events it sends collected.
#include "unit/history/history_fixture.hpp"

#include "support/counting_jobs.hpp"
#include "support/fake_capabilities.hpp"

#include "clipboard/clipboard_service.hpp"
#include "clipboard/pipeline.hpp"
#include "platform/fake/fake_clipboard.hpp"
#include "services/history/capture.hpp"
#include "services/images/image.hpp"

#include <thread>

namespace corvanta::clipboard {

using namespace std::chrono_literals;
using platform::FakeClipboard;
using platform::FakeContent;
using platform::FakeOperation;

inline images::Bytes png_of(std::uint32_t width, std::uint32_t height, std::uint8_t level)
{
    images::RgbaImage image { width, height, images::Bytes(static_cast<std::size_t>(width) * height * 4, level) };
    for (std::size_t index = 0; index < image.pixels.size(); index += 7)
        image.pixels[index] = static_cast<std::uint8_t>(index * level);
    return images::encode_png(image).value();
}

// The settings as a map, none while not ready.
struct MapSettings final : settings::SettingsReader {
    settings::SettingsSnapshot snapshot() const override { return ready ? std::make_shared<const settings::SettingsMap>(map) : nullptr; }
    settings::SettingsMap map;
    bool ready = true;
};

// Events as "name payload" lines.
struct EventLines final : events::EventSink {
    void emit(const std::string& event, const std::string& payload) override { lines.push_back(event + " " + payload); }
    void emit_to(const std::string&, const std::string&, const std::string&) override { }
    std::vector<std::string> lines;
};

inline FakeContent text(std::string value, std::optional<std::string> owner = std::nullopt)
{
    return FakeContent { .text = std::move(value), .owner = std::move(owner) };
}

class Pipeline : public testing::HistoryDatabase {
protected:
    void set(models::Setting setting) { m_settings[setting.name] = std::move(setting); }
    void notify() { handle_clipboard_update(m_monitor, m_clipboard, host()); }
    void copy_and_notify(FakeContent content)
    {
        advance_ms(1000);
        m_clipboard.copy(std::move(content));
        notify();
    }
    std::int64_t rows() { return count("SELECT COUNT(*) FROM clipboard_history"); }
    // The stored values in the order they were stored.
    std::vector<std::string> stored_values()
    {
        auto connection = database().connection().value();
        return db::load_rows(*connection, schema::Statement { "SELECT value FROM clipboard_history ORDER BY rowid" },
            db::read_first_column<std::string>).value();
    }
    // Copies on a clipboard the service's monitor runs on, and waits (a
    // little, at most) until the monitor has read the change and waits again.
    static void copy_and_let_read(FakeClipboard& clipboard, FakeContent content)
    {
        int waits = clipboard.calls(FakeOperation::Wait);
        clipboard.copy(std::move(content));
        for (int tries = 0; tries < 100 && clipboard.calls(FakeOperation::Wait) <= waits; ++tries)
            std::this_thread::sleep_for(10ms);
    }
    // Copies each text, and each time its owner exits right after the monitor
    // read it: the clipboard is then empty.
    static void copy_and_exit(FakeClipboard& clipboard, const std::vector<std::string>& texts)
    {
        for (const auto& value : texts) {
            copy_and_let_read(clipboard, text(value, "Editor"));
            copy_and_let_read(clipboard, FakeContent {});
        }
    }
    bool wait_for_rows(std::int64_t wanted, std::chrono::seconds at_most)
    {
        auto deadline = std::chrono::steady_clock::now() + at_most;
        while (rows() != wanted && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        return rows() == wanted;
    }
    std::optional<std::string> newest_value() { return history_service::get_newest_clipboard_history(database()).value().value; }

    FakeClipboard m_clipboard;
    ClipboardMonitor m_monitor;
    MapSettings m_reader;
    EventLines m_sink;
    testing::CountingTrayMenu m_tray;
    testing::CountingJobs m_jobs;
    // Made when used: each test (and use_write_window) makes its own History.
    CaptureHost host() { return { .settings = m_reader, .events = m_sink, .tray = m_tray, .jobs = m_jobs, .history = history() }; }
    settings::SettingsMap& m_settings = m_reader.map;
    bool& m_ready = m_reader.ready;
    std::vector<std::string>& m_events = m_sink.lines;
    std::atomic<int>& m_job_runs = m_jobs.m_runs;
};

}
