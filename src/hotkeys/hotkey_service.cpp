/*
 * Keeps the registered global shortcuts in step with the saved settings and runs the action of a
 * pressed one. After construction, changes to `m_state` are posted to the main thread through
 * `on_main` while the caller waits for the answer. `m_task_lock` makes a whole change one unit,
 * from reading the settings to sending the event; `m_state_lock` covers a single touch of the
 * state. The task lock is taken first, and the state lock must not be held across `on_main`, whose
 * step takes it on the main thread.
 */
#include "hotkeys/hotkey_service.hpp"

#include "events/events.hpp"
#include "support/log.hpp"

namespace corvanta::hotkeys {

namespace {

Status problem_status(const std::optional<HotkeyProblem>& problem)
{
    if (problem)
        return fail(std::string(hotkey_problem_name(*problem)));
    return {};
}

// Host calls may throw (they reach the database and the shell); a failure
// stays a text on this side of the task.
template<typename Call>
Status guarded(Call call)
{
    try {
        return call();
    } catch (const std::exception& error) {
        // Only exceptions derived from `std::exception` become a text; others pass through.
        return fail(error.what());
    }
}

}

// The shortcut callback keeps `this`, so the service must stay at its address while shortcuts can
// fire. The first registration runs directly on the constructing thread, not through `on_main`.
HotkeyService::HotkeyService(HotkeyHost host, platform::GlobalShortcuts& shortcuts)
    : m_host(host)
    , m_state(shortcuts, [this](HotkeyAction action, platform::ShortcutKeyState key) { on_global_shortcut(action, key); })
{
    std::lock_guard lock(m_state_lock);
    apply_hotkeys(m_state, read_hotkey_settings());
}

SavedList HotkeyService::read_hotkey_settings() const
{
    auto settings = m_host.settings.snapshot();
    // Settings that cannot be read count as an empty map.
    return hotkey_setting_pairs(settings ? *settings : settings::SettingsMap {});
}

template<typename Step>
auto HotkeyService::on_main(Step step) -> Result<decltype(step(std::declval<State&>()))>
{
    using Answer = decltype(step(std::declval<State&>()));
    auto promise = std::make_shared<std::promise<Answer>>();
    auto answer = promise->get_future();
    auto posted = guarded([&] {
        return m_host.threads.post_main([this, promise, step = std::move(step)]() mutable {
            std::unique_lock lock(m_state_lock);
            auto value = step(m_state);
            // Unlocked before the answer is handed over, so the woken caller finds the state lock
            // free.
            lock.unlock();
            promise->set_value(std::move(value));
        });
    });
    if (!posted)
        return fail(posted.error().message);
    promise.reset(); // a step dropped unrun now breaks the promise
    try {
        return answer.get();
    } catch (const std::future_error&) {
        // After the reset the posted task holds the last reference to the promise, so losing that
        // task ends the wait with this error instead of blocking forever.
        return fail("channel closed");
    }
}

Result<std::vector<HotkeyInfo>> HotkeyService::list_hotkeys()
{
    auto saved = read_hotkey_settings();
    LayoutLookup layout = [&layout = m_host.layout](std::uint32_t virtual_key) { return layout.key_character(virtual_key); };
    return on_main([saved, layout](State& state) { return list_hotkeys_in_state(state, saved, layout); });
}

// Called with `m_task_lock` held, so neither this nor `list_hotkeys` may take it.
void HotkeyService::emit_hotkeys_changed()
{
    auto infos = list_hotkeys();
    if (!infos) {
        log::err("Failed to emit the hotkeys: " + infos.error().message);
        return;
    }
    auto emitted = guarded([&] {
        m_host.events.emit(std::string(events::hotkeys_changed), hotkey_infos_json(*infos));
        return Status {};
    });
    if (!emitted)
        log::err("Failed to emit the hotkeys: " + emitted.error().message);
}

void HotkeyService::register_hotkeys_task()
{
    std::lock_guard task(m_task_lock);
    auto saved = read_hotkey_settings();
    auto applied = on_main([saved](State& state) {
        apply_hotkeys(state, saved);
        return true;
    });
    if (!applied) {
        log::err("Failed to register the hotkeys: " + applied.error().message);
        return;
    }
    emit_hotkeys_changed();
}

// A problem comes back as a value, and an empty result means success. An empty `shortcut` clears
// the hotkey and is saved as an empty text.
std::optional<HotkeyProblem> HotkeyService::change_hotkey(HotkeyAction action, const std::optional<Shortcut>& shortcut)
{
    std::lock_guard task(m_task_lock);
    auto saved = read_hotkey_settings();
    auto changed = on_main([saved, action, shortcut](State& state) { return change_hotkey_in_state(state, action, shortcut, saved); });
    if (!changed) {
        log::err("Failed to change the hotkey: " + changed.error().message);
        return HotkeyProblem::NotSaved;
    }
    std::optional<HotkeyProblem> result = *changed;
    if (!result) {
        models::Setting row;
        row.name = std::string(hotkey_setting_key(action));
        row.value_text = shortcut ? shortcut_to_setting_text(*shortcut) : std::string();
        if (auto written = guarded([&] { return m_host.settings.save(std::span(&row, 1)); }); !written) {
            log::err("Failed to change the hotkey: " + written.error().message);
            result = HotkeyProblem::NotSaved;
        } else {
            // The local copy gets the new text only after the save went through. The
            // `apply_hotkeys` below therefore works from the new text on success, and from the old
            // saved ones after a problem or a failed save.
            for (auto& [saved_action, text] : saved)
                if (saved_action == action)
                    text = *row.value_text;
        }
    }
    auto applied = on_main([saved](State& state) {
        apply_hotkeys(state, saved);
        return true;
    });
    if (!applied) {
        log::err("Failed to change the hotkey: " + applied.error().message);
        return HotkeyProblem::NotSaved;
    }
    emit_hotkeys_changed();
    return result;
}

Status HotkeyService::stop_recording_hotkeys(const std::string& window_label)
{
    std::lock_guard task(m_task_lock);
    {
        std::lock_guard lock(m_state_lock);
        // Only the window that started the recording can end it; for another one this is a quiet
        // success. The inner block frees the state lock before `on_main` needs it.
        if (m_state.recording_window != window_label)
            return {};
    }
    auto saved = read_hotkey_settings();
    auto stopped = on_main([saved](State& state) {
        stop_recording(state, saved);
        return true;
    });
    if (!stopped)
        return fail(stopped.error().message);
    emit_hotkeys_changed();
    return {};
}

// Stopping waits for the main thread, so it runs as a spawned task and its failure only reaches
// the log.
void HotkeyService::spawn_stop_recording(const std::string& window_label)
{
    m_host.threads.spawn([this, window_label] {
        if (auto stopped = stop_recording_hotkeys(window_label); !stopped)
            log::err("Failed to stop recording a hotkey: " + stopped.error().message);
    });
}

void HotkeyService::on_global_shortcut(HotkeyAction action, platform::ShortcutKeyState key)
{
    // Acting on the release as well would toggle the window a second time for one key press.
    if (key == platform::ShortcutKeyState::Released)
        return;
    m_host.threads.spawn([this, action] { run_hotkey_action(action); });
}

void HotkeyService::run_hotkey_action(HotkeyAction action)
{
    auto ran = guarded([&]() -> Status {
        // An action other than `ToggleWindows` falls through to quick paste, so a new action needs
        // its own branch.
        if (action == HotkeyAction::ToggleWindows)
            return m_host.windows.toggle_windows(true);
        return m_host.windows.toggle_quick_paste();
    });
    if (!ran)
        log::err("Failed to run the hotkey " + std::string(display_hotkey_action(action)) + ": " + ran.error().message);
}

Result<std::string> HotkeyService::get_hotkeys()
{
    return hotkey_infos_json(TRY(list_hotkeys()));
}

Status HotkeyService::set_hotkey(HotkeyAction action, const models::RecordedKeys& keys)
{
    auto shortcut = recorded_keys_to_shortcut(keys);
    if (!shortcut)
        return problem_status(HotkeyProblem::UnsupportedKey);
    // Tested before `change_hotkey`, so a refused shortcut leaves the saved settings and the
    // registrations untouched.
    auto checked = on_main([shortcut](State&) { return shortcut_problem(*shortcut); });
    if (!checked) {
        log::err("Failed to change the hotkey: " + checked.error().message);
        return problem_status(HotkeyProblem::NotSaved);
    }
    if (*checked)
        return problem_status(*checked);
    return problem_status(change_hotkey(action, shortcut));
}

Status HotkeyService::clear_hotkey(HotkeyAction action)
{
    return problem_status(change_hotkey(action, std::nullopt));
}

Status HotkeyService::start_recording_hotkey(const std::string& window_label)
{
    std::lock_guard task(m_task_lock);
    auto started = on_main([window_label](State& state) {
        // The window name is set in the same step that starts the recording, because
        // `stop_recording_hotkeys` compares against it.
        state.recording_window = window_label;
        start_recording(state);
        return true;
    });
    if (!started)
        return fail(started.error().message);
    return {};
}

// Copies the state under its lock on the calling thread, without a post to the main thread.
HotkeyService::Snapshot HotkeyService::snapshot()
{
    std::lock_guard lock(m_state_lock);
    return { m_state.registered, m_state.recording, m_state.problems, m_state.recording_window };
}

}
