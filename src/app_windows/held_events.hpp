#pragma once
// Events a page need not see while its window is off the screen (hidden to
// the tray or minimized). Each is kept once and handed over when the window
// shows again, so copies made while the program sits in the tray do not
// wake the web process at all. Main thread only.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace corvanta::app_windows {

struct HeldEvent {
    std::string event;
    std::string payload_json;
    bool operator==(const HeldEvent&) const = default;
};

class HeldEvents {
public:
    // Only these events wait; every other one reaches hidden pages at once.
    explicit HeldEvents(std::set<std::string, std::less<>> deferrable) : m_deferrable(std::move(deferrable)) { }

    // Windows count as on the screen until they are reported hidden.
    void hidden(const std::string& label) { m_hidden.insert(label); }
    // The events kept for the window, in the order they first came.
    std::vector<HeldEvent> shown(const std::string& label);
    // A page that loads again asks for everything afresh; a gone one needs nothing.
    void forget(const std::string& label) { m_held.erase(label); }
    void destroyed(const std::string& label);
    // True when the event was kept for later instead of being delivered now.
    bool hold(const std::string& label, const HeldEvent& event);

private:
    std::set<std::string, std::less<>> m_deferrable;
    std::set<std::string, std::less<>> m_hidden;
    std::map<std::string, std::vector<HeldEvent>, std::less<>> m_held;
};

}
