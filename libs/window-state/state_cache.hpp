#pragma once
// The shared cache of remembered geometry: one entry per window label and per
// layout key of the main window, under one mutex held only for a single
// lookup or merge (and by the file write). Entries are never removed.
#include "window-state/window_state.hpp"

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace corvanta::window_state {

using StateMap = std::map<std::string, WindowState, std::less<>>;

class WindowStateCache {
public:
    WindowStateCache(std::set<std::string, std::less<>> excluded, StateMap states)
        : m_excluded(std::move(excluded)), m_states(std::move(states)) {}

    // Windows with these labels are never restored, hooked or refreshed.
    bool is_excluded(std::string_view label) const { return m_excluded.contains(label); }

    // Merges the update, creating the entry with the default state first.
    void update(const std::string& key, const WindowStateUpdate& update);
    void set_size(const std::string& key, double width, double height);
    std::optional<WindowState> get(std::string_view key) const;
    // Inserts the default state when the key has no entry.
    void ensure(const std::string& key);
    std::vector<std::string> keys() const;

    // Stores the label's entry under `save_key`, then adopts the entry of
    // `restore_key` for the label when its size is usable; answers it.
    std::optional<WindowState> swap_layout(const std::string& label, const std::string& save_key, const std::string& restore_key);

    // Runs `work` with the whole map while holding the mutex.
    template<typename Work>
    auto with_states(Work work) const
    {
        std::lock_guard lock(m_mutex);
        return work(m_states);
    }

private:
    const std::set<std::string, std::less<>> m_excluded;
    mutable std::mutex m_mutex;
    StateMap m_states;
};

}
