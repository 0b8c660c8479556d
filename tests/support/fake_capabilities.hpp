/*
 * Lets a test set how an ability answers and afterwards see how it was used. The event and window
 * fakes turn calls into text lines kept in a CallLog, which locks, so they can be called from
 * several threads. FakeSettings guards its map in the same way. FakeThreads has no lock and starts
 * no thread, so a test drives it from one thread and decides when queued steps run.
 */
#pragma once
// Fakes of the abilities the program hands its subsystems: events recorded,
// settings held in a map, threads whose main-thread steps a test runs by
// hand, window operations that record what was asked of them, and a tray
// menu that counts its rebuilds.
#include "capabilities/threads.hpp"
#include "capabilities/tray_menu.hpp"
#include "capabilities/window_operations.hpp"
#include "events/event_sink.hpp"
#include "services/settings/settings_reader.hpp"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace corvanta::testing {

// Lines recorded from any thread, read back in order.
class CallLog {
public:
    void add(std::string line)
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::move(line));
    }
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // adding.
    std::vector<std::string> lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

class RecordingEvents final : public events::EventSink {
public:
    // An event "saved" with payload "{}" is recorded as "saved {}"; sent to the label "main" it
    // becomes "main: saved {}".
    void emit(const std::string& event, const std::string& payload) override { record(event + " " + payload); }
    void emit_to(const std::string& label, const std::string& event, const std::string& payload) override
    {
        record(label + ": " + event + " " + payload);
    }
    std::vector<std::string> events() const { return m_log.lines(); }

private:
    void record(std::string line) { m_log.add(std::move(line)); }
    CallLog m_log;
};

class FakeSettings final : public settings::SettingsAccess {
public:
    settings::SettingsSnapshot snapshot() const override
    {
        std::lock_guard lock(m_mutex);
        // Copies the whole map, so a snapshot already handed out does not change when settings are
        // saved later.
        return std::make_shared<const settings::SettingsMap>(m_map);
    }
    Status save(std::span<const models::Setting> rows) override
    {
        std::lock_guard lock(m_mutex);
        // Checked before the first row is stored, so a failing save leaves the map as it was.
        if (!m_write_failure.empty())
            return fail(m_write_failure);
        // Rows replace earlier ones of the same name; if a name comes twice in `rows`, the last
        // one stays.
        for (const auto& row : rows)
            m_map.insert_or_assign(row.name, row);
        return {};
    }

    // Both setters replace the whole row. After set_text("a", "x") and then set("a", true),
    // text("a") gives nullopt.
    void set(const std::string& name, bool value) { put({ name, std::nullopt, value, std::nullopt }); }
    void set_text(const std::string& name, std::string text) { put({ name, std::move(text), std::nullopt, std::nullopt }); }
    std::optional<std::string> text(const std::string& name) const
    {
        auto row = find(name);
        return row ? row->value_text : std::nullopt;
    }
    // Every later save fails with it; empty: saves work.
    void fail_writes(std::string failure)
    {
        std::lock_guard lock(m_mutex);
        m_write_failure = std::move(failure);
    }

private:
    void put(models::Setting row)
    {
        std::lock_guard lock(m_mutex);
        m_map.insert_or_assign(row.name, std::move(row));
    }
    mutable std::mutex m_mutex;
    settings::SettingsMap m_map;
    std::string m_write_failure;
};

// Workers run their work at once, on the calling thread.
class FakeThreads final : public capabilities::Threads {
public:
    // The switches are tried in order: a set failure wins over dropping, and dropping wins over
    // running at once. A dropped step still reports success, so the caller cannot tell that it
    // will not run.
    Status post_main(std::function<void()> work) override
    {
        if (!m_post_failure.empty())
            return fail(m_post_failure);
        if (m_drop_steps)
            return {};
        if (m_main_at_once)
            work();
        else
            m_main_queue.push_back(std::move(work));
        return {};
    }
    void spawn(std::function<void()> work) override { work(); }
    bool run_later(std::chrono::milliseconds delay, std::function<void()> work) override
    {
        // Delay and work are stored under the same index, even when the answer is false. Nothing
        // here runs the work; a test calls the entry in m_later itself.
        m_delays.push_back(delay);
        m_later.push_back(std::move(work));
        return m_threads_start;
    }

    void run_main()
    {
        // The queue is emptied before the steps run. A step that posts another one then adds to a
        // fresh vector instead of growing the one being walked, and the new step waits for the
        // next run_main().
        auto steps = std::exchange(m_main_queue, {});
        for (auto& step : steps)
            step();
    }

    bool m_main_at_once = false; // otherwise steps wait for run_main()
    bool m_drop_steps = false;
    std::string m_post_failure; // post_main fails with it when set
    bool m_threads_start = true;
    std::vector<std::function<void()>> m_main_queue;
    std::vector<std::function<void()>> m_later;
    std::vector<std::chrono::milliseconds> m_delays;
};

class FakeWindowOperations final : public capabilities::WindowOperations {
public:
    Status toggle_windows(bool check_foreground) override
    {
        // Recorded before the failure is considered, so a failed toggle still appears in calls().
        record(check_foreground ? "toggle to front" : "toggle");
        return m_failure.empty() ? Status {} : fail(m_failure);
    }
    Status toggle_quick_paste() override
    {
        record("quick paste");
        return m_failure.empty() ? Status {} : fail(m_failure);
    }
    void open_windows(bool show_main, bool show_history) override
    {
        // The flags print as digits: showing main but not history gives "open 10".
        record("open " + std::to_string(show_main) + std::to_string(show_history));
    }
    void join_windows() override { record("join"); }
    void quit() override { record("quit"); }

    std::vector<std::string> calls() const { return m_log.lines(); }

    std::string m_failure; // the toggles fail with it when set

private:
    void record(std::string call) { m_log.add(std::move(call)); }
    CallLog m_log;
};

class CountingTrayMenu final : public capabilities::TrayMenu {
public:
    void rebuild() override { ++m_rebuilds; }
    // Atomic, so rebuilds from several threads are counted without a lock.
    std::atomic<int> m_rebuilds = 0;
};

}
