#pragma once
// What the tray tests need around them: one private Xvfb with GTK on it, the
// main loop run until something happened, calls on the session bus that
// answer while the loop runs, and a StatusNotifierWatcher played by the test.
#include "tray-icon/tray_icon.hpp"

#include <chrono>
#include <functional>
#include <gio/gio.h>
#include <string>
#include <vector>

namespace corvanta::testing {

// The display's name, started once per process; empty when Xvfb or GTK fails.
const std::string& tray_display();

// Runs the main loop until `done` or the time is up; answers `done()`.
bool loop_until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(3));

// Calls a method on the bus and waits while the main loop runs, so that
// objects of this very process can answer. Null on failure (`error` says why).
GVariant* call_and_wait(GDBusConnection* bus, const std::string& name, const char* path, const char* interface,
    const char* method, GVariant* parameters, std::string* error = nullptr);

// Owns org.kde.StatusNotifierWatcher on a connection of its own and records
// each item that registers.
class TestWatcher {
public:
    TestWatcher();
    ~TestWatcher();
    TestWatcher(const TestWatcher&) = delete;
    TestWatcher& operator=(const TestWatcher&) = delete;

    // The name is ours (false when the bus is missing or another watcher runs).
    bool ready() const { return m_owned; }
    GDBusConnection* bus() const { return m_bus; }
    std::vector<std::string> registered;

private:
    GDBusConnection* m_bus = nullptr;
    unsigned m_object = 0, m_owner = 0;
    bool m_owned = false, m_lost = false;
};

// Records every click event and chosen entry of an icon.
struct TrayRecorder {
    std::vector<tray_icon::TrayEvent> events;
    std::vector<std::string> chosen;
    tray_icon::TrayAttributes attributes(tray_icon::Menu menu);
    // "left down", "left up", "left double", "right down" ...
    std::vector<std::string> clicks() const;
};

}
