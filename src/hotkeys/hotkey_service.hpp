#pragma once
// The asynchronous side of the hotkeys: tasks that post a step to the main
// thread (where the state lives, under its lock) and wait for its answer,
// save a changed shortcut, tell every window about the new list and run a
// hotkey's action. Registering after app_ready, changing a hotkey, stopping a
// recording and starting one hold the task lock for their whole run, so their
// steps, writes and events never interleave.
#include "capabilities/threads.hpp"
#include "capabilities/window_operations.hpp"
#include "events/event_sink.hpp"
#include "hotkeys/hotkey_state.hpp"
#include "models/other_records.hpp"
#include "models/setting.hpp"
#include "platform/keyboard_layout.hpp"
#include "services/settings/settings_reader.hpp"

#include <future>
#include <memory>
#include <mutex>

namespace corvanta::hotkeys {

// What the hotkeys reach of the program; all of it outlives the service. A
// main-thread step that is dropped unrun leaves its caller with "channel
// closed".
struct HotkeyHost {
    capabilities::Threads& threads;
    settings::SettingsAccess& settings;
    // hotkeys_changed goes to every window.
    events::EventSink& events;
    capabilities::WindowOperations& windows;
    // Gives the punctuation keys' labels at each listing.
    const platform::KeyboardLayout& layout;
};

class HotkeyService {
public:
    // Builds the state and registers the saved hotkeys (main thread, once).
    HotkeyService(HotkeyHost host, platform::GlobalShortcuts& shortcuts);
    HotkeyService(const HotkeyService&) = delete;
    HotkeyService& operator=(const HotkeyService&) = delete;

    SavedList read_hotkey_settings() const;

    Result<std::vector<HotkeyInfo>> list_hotkeys();
    void emit_hotkeys_changed();
    void register_hotkeys_task();
    // None: accepted and saved.
    std::optional<HotkeyProblem> change_hotkey(HotkeyAction action, const std::optional<Shortcut>& shortcut);
    Status stop_recording_hotkeys(const std::string& window_label);
    // From the window and page hooks; never blocks.
    void spawn_stop_recording(const std::string& window_label);
    void on_global_shortcut(HotkeyAction action, platform::ShortcutKeyState key);
    void run_hotkey_action(HotkeyAction action);

    // The command bodies.
    Result<std::string> get_hotkeys();
    Status set_hotkey(HotkeyAction action, const models::RecordedKeys& keys);
    Status clear_hotkey(HotkeyAction action);
    Status start_recording_hotkey(const std::string& window_label);

    // Tests: a copy of the state's fields, taken under its lock.
    struct Snapshot {
        std::map<HotkeyAction, Shortcut> registered;
        bool recording = false;
        ProblemList problems;
        std::optional<std::string> recording_window;
    };
    Snapshot snapshot();

private:
    template<typename Step>
    auto on_main(Step step) -> Result<decltype(step(std::declval<State&>()))>;

    HotkeyHost m_host;
    std::mutex m_state_lock;
    State m_state;
    std::mutex m_task_lock;
};

}
