#pragma once
// What a command can reach of the running application: managed state (the
// settings store, the hotkey state, ...) and event delivery to the pages.
// The shell implements it for the real windows; tools and tests use their own.
#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace corvanta::commands {

class ManagedState {
public:
    template<typename T>
    void manage(std::shared_ptr<T> state)
    {
        std::lock_guard lock(m_mutex);
        m_states.try_emplace(std::type_index(typeid(T)), std::move(state));
    }

    template<typename T>
    std::shared_ptr<T> get() const
    {
        std::lock_guard lock(m_mutex);
        auto found = m_states.find(std::type_index(typeid(T)));
        return found == m_states.end() ? nullptr : std::any_cast<std::shared_ptr<T>>(found->second);
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::type_index, std::any> m_states;
};

class AppHandle {
public:
    virtual ~AppHandle() = default;

    // Sends a named event with a JSON payload (text) to every page that
    // listens, or only to the window with the given label.
    virtual void emit(const std::string& event, const std::string& payload_json) = 0;
    virtual void emit_to(const std::string& window_label, const std::string& event, const std::string& payload_json) = 0;

    ManagedState& state() { return m_state; }

private:
    ManagedState m_state;
};

}
