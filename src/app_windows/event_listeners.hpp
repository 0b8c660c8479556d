#pragma once
// Which window listens to which event; events are delivered only there.
// Used on the main thread only.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corvanta::app_windows {

class EventListeners {
public:
    void listen(const std::string& label, const std::string& event) { m_events[label].insert(event); }
    void unlisten(const std::string& label, const std::string& event);
    // A page that loads again, or a window that is gone, listens to nothing.
    void forget(const std::string& label) { m_events.erase(label); }
    // The listening windows, all of them or only `target`.
    std::vector<std::string> targets(const std::string& event, const std::optional<std::string>& target) const;

private:
    std::map<std::string, std::set<std::string>> m_events;
};

}
