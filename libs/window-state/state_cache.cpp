/*
 * Keeps window states in a map by key, for use from several threads. Each method holds the mutex
 * for its whole body and hands out copies, so no caller keeps a reference into the map after the
 * lock is released.
 */
#include "window-state/state_cache.hpp"

namespace corvanta::window_state {

void WindowStateCache::update(const std::string& key, const WindowStateUpdate& update)
{
    std::lock_guard lock(m_mutex);
    apply_state_update(update, m_states[key]);
}

void WindowStateCache::set_size(const std::string& key, double width, double height)
{
    std::lock_guard lock(m_mutex);
    // A missing key gets a default state first; the fields other than the size stay as they were.
    WindowState& state = m_states[key];
    state.width = width;
    state.height = height;
}

std::optional<WindowState> WindowStateCache::get(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_states.find(key);
    if (found == m_states.end())
        return std::nullopt;
    return found->second;
}

void WindowStateCache::ensure(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    m_states.try_emplace(key);
}

std::vector<std::string> WindowStateCache::keys() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> keys;
    for (const auto& [key, state] : m_states)
        keys.push_back(key);
    return keys;
}

std::optional<WindowState> WindowStateCache::swap_layout(const std::string& label, const std::string& save_key, const std::string& restore_key)
{
    std::lock_guard lock(m_mutex);
    // Without an entry for the label nothing is saved, but the restore below is still tried.
    if (auto current = m_states.find(label); current != m_states.end())
        m_states[save_key] = current->second;
    // Looked up after the save, so with equal keys the label gets back the state just stored. When
    // the size is not usable, the label keeps its entry and the save stands.
    auto restore = m_states.find(restore_key);
    if (restore == m_states.end() || !restore->second.usable_size())
        return std::nullopt;
    WindowState adopted = restore->second;
    m_states[label] = adopted;
    return adopted;
}

}
