/*
 * Keeps deferrable events of hidden windows and hands them over once on showing.
 */
#include "app_windows/held_events.hpp"

#include <algorithm>

namespace corvanta::app_windows {

std::vector<HeldEvent> HeldEvents::shown(const std::string& label)
{
    m_hidden.erase(label);
    // extract removes the entry, so a second call returns nothing.
    auto held = m_held.extract(label);
    return held ? std::move(held.mapped()) : std::vector<HeldEvent>{};
}

void HeldEvents::destroyed(const std::string& label)
{
    m_hidden.erase(label);
    m_held.erase(label);
}

bool HeldEvents::hold(const std::string& label, const HeldEvent& event)
{
    if (!m_hidden.contains(label) || !m_deferrable.contains(event.event))
        return false;
    // Equality covers name and payload: one event with two payloads is kept twice.
    auto& held = m_held[label];
    // A notice of changed data says the same the tenth time as the first.
    if (std::find(held.begin(), held.end(), event) == held.end())
        held.push_back(event);
    return true;
}

}
