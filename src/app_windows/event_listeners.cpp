/*
 * Edits the label-to-events map and finds in it the windows an event goes to.
 */
#include "app_windows/event_listeners.hpp"

namespace corvanta::app_windows {

void EventListeners::unlisten(const std::string& label, const std::string& event)
{
    auto found = m_events.find(label);
    if (found != m_events.end())
        found->second.erase(event);
}

// A target that does not listen gives an empty list.
std::vector<std::string> EventListeners::targets(const std::string& event, const std::optional<std::string>& target) const
{
    std::vector<std::string> labels;
    for (const auto& [label, events] : m_events)
        if ((!target || *target == label) && events.contains(event))
            labels.push_back(label);
    return labels;
}

}
