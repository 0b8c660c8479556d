/*
 * Turns the saved hotkey texts into registrations at the global-shortcut facility and tracks them
 * in state.registered. A settings map becomes a list of texts, apply_hotkeys parses it,
 * register_shortcuts frees what changed, and set_action_shortcut claims the new keys one action at
 * a time. Recording suspends this: it releases the registrations, and they come back from the
 * saved list when it ends. The functions take no lock themselves; the caller must already hold the
 * state's.
 */
#include "hotkeys/hotkey_state.hpp"

#include "support/log.hpp"

#include <nlohmann/json.hpp>

namespace corvanta::hotkeys {

namespace {

bool is_blank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

}

std::string_view display_hotkey_action(HotkeyAction action)
{
    return action == HotkeyAction::ToggleWindows ? "ToggleWindows" : "QuickPaste";
}

std::string_view hotkey_setting_key(HotkeyAction action)
{
    // Anything but ToggleWindows falls to QuickPaste, so a third action would share its setting
    // until given a branch here.
    return action == HotkeyAction::ToggleWindows ? "hotKeysShowHideMainAppWindow" : "hotKeysShowHideQuickPasteWindow";
}

SavedList hotkey_setting_pairs(const settings::SettingsMap& settings)
{
    SavedList saved;
    for (auto action : hotkey_actions) {
        auto found = settings.find(std::string(hotkey_setting_key(action)));
        std::string text;
        // A missing setting, or one without text, yields an empty string, so the list still has an
        // entry for this action.
        if (found != settings.end() && found->second.value_text)
            text = *found->second.value_text;
        saved.emplace_back(action, std::move(text));
    }
    return saved;
}

platform::GlobalShortcut to_global_shortcut(const Shortcut& shortcut)
{
    return { shortcut.modifiers, std::string(key_code_name(shortcut.key)) };
}

namespace {

std::optional<HotkeyProblem> register_shortcut(State& state, HotkeyAction action, const Shortcut& shortcut)
{
    auto on_press = state.on_press;
    auto registered = state.shortcuts.register_shortcut(to_global_shortcut(shortcut), [on_press, action](platform::ShortcutKeyState key) {
        if (on_press)
            on_press(action, key);
    });
    if (registered)
        return std::nullopt;
    const auto& text = registered.error().message;
    log::err("Failed to register the hotkey " + shortcut_to_setting_text(shortcut) + ": " + text);
    // The kind of problem is read from the message: one containing "Unknown", with the capital,
    // means the key is unsupported; any other means the shortcut is unavailable.
    return text.find("Unknown") != std::string::npos ? HotkeyProblem::UnsupportedKey : HotkeyProblem::Unavailable;
}

void unregister_shortcut(State& state, const Shortcut& shortcut)
{
    if (auto released = state.shortcuts.unregister_shortcut(to_global_shortcut(shortcut)); !released)
        log::err("Failed to release the hotkey " + shortcut_to_setting_text(shortcut) + ": " + released.error().message);
}

void release_action(State& state, HotkeyAction action)
{
    auto current = state.registered.find(action);
    if (current == state.registered.end())
        return;
    // Copied first, since erasing the entry destroys the shortcut it holds.
    auto shortcut = current->second;
    state.registered.erase(current);
    unregister_shortcut(state, shortcut);
}

}

void apply_hotkeys(State& state, const SavedList& saved)
{
    if (state.recording)
        return;
    ProblemList problems;
    std::vector<std::pair<HotkeyAction, std::optional<Shortcut>>> wanted;
    for (const auto& [action, text] : saved) {
        auto shortcut = parse_shortcut(text);
        if (!shortcut && !is_blank(text)) {
            log::err("Cannot read the saved hotkey " + text + " for " + std::string(display_hotkey_action(action)));
            // The action still joins the wanted list below, without a shortcut, so its earlier
            // registration is released.
            problems.emplace_back(action, HotkeyProblem::Unreadable);
        }
        wanted.emplace_back(action, shortcut);
    }
    auto registration = register_shortcuts(state, wanted);
    problems.insert(problems.end(), registration.begin(), registration.end());
    state.problems = std::move(problems);
}

ProblemList register_shortcuts(State& state, const std::vector<std::pair<HotkeyAction, std::optional<Shortcut>>>& wanted)
{
    // Changed shortcuts are all released before any is claimed, so two actions can swap: when A
    // and B become B and A, both are freed first and neither is refused as UsedByOtherHotkey.
    for (const auto& [action, shortcut] : wanted) {
        auto current = state.registered.find(action);
        bool unchanged = current != state.registered.end() && shortcut && current->second == *shortcut;
        if (!unchanged)
            release_action(state, action);
    }
    ProblemList problems;
    for (const auto& [action, shortcut] : wanted)
        if (auto problem = set_action_shortcut(state, action, shortcut))
            problems.emplace_back(action, *problem);
    return problems;
}

std::optional<HotkeyProblem> set_action_shortcut(State& state, HotkeyAction action, const std::optional<Shortcut>& wanted)
{
    auto current = state.registered.find(action);
    if (current != state.registered.end() && wanted && current->second == *wanted)
        return std::nullopt;
    if (!wanted) {
        release_action(state, action);
        return std::nullopt;
    }
    // Compares with what is registered now, not with what is saved, so a shortcut the other action
    // failed to get does not count as used.
    for (const auto& [other, shortcut] : state.registered)
        if (other != action && shortcut == *wanted)
            return HotkeyProblem::UsedByOtherHotkey;
    if (auto problem = register_shortcut(state, action, *wanted))
        return problem;
    release_action(state, action);
    state.registered[action] = *wanted;
    return std::nullopt;
}

void start_recording(State& state)
{
    for (auto action : hotkey_actions)
        release_action(state, action);
    state.recording = true;
}

void stop_recording(State& state, const SavedList& saved)
{
    state.recording_window.reset();
    // Must be cleared before apply_hotkeys, which returns at once while it is set.
    state.recording = false;
    apply_hotkeys(state, saved);
}

std::optional<HotkeyProblem> change_hotkey_in_state(State& state, HotkeyAction action, const std::optional<Shortcut>& wanted,
    const SavedList& saved)
{
    auto window = std::exchange(state.recording_window, std::nullopt);
    state.recording = false;
    // A recording released the registrations, so the saved list is restored first; otherwise the
    // check against the other action's shortcut would have nothing to compare with.
    apply_hotkeys(state, saved);
    auto problem = set_action_shortcut(state, action, wanted);
    if (problem && window) {
        state.recording_window = std::move(window);
        // Releases again what the saved list just registered, so the recording goes on for the
        // same window.
        start_recording(state);
    }
    return problem;
}

std::vector<HotkeyInfo> list_hotkeys_in_state(const State& state, const SavedList& saved, const LayoutLookup& layout)
{
    std::vector<HotkeyInfo> infos;
    for (const auto& [action, text] : saved) {
        HotkeyInfo info { action, std::nullopt, std::nullopt };
        // Labels come from the saved text, not the registrations, so they stay during a recording;
        // unreadable text is shown as it was saved.
        if (auto shortcut = parse_shortcut(text))
            info.label = shortcut_display_label(*shortcut, layout);
        else if (!is_blank(text))
            info.label = text;
        for (const auto& [problem_action, problem] : state.problems)
            if (problem_action == action) {
                info.problem = problem;
                break;
            }
        infos.push_back(std::move(info));
    }
    return infos;
}

std::string hotkey_infos_json(const std::vector<HotkeyInfo>& infos)
{
    auto out = nlohmann::json::array();
    for (const auto& info : infos) {
        nlohmann::json entry;
        entry["action"] = models::choice_name(info.action);
        // An absent label or problem is written as null, so the keys are present in every entry.
        entry["label"] = info.label ? nlohmann::json(*info.label) : nlohmann::json(nullptr);
        entry["problem"] = info.problem ? nlohmann::json(hotkey_problem_name(*info.problem)) : nlohmann::json(nullptr);
        out.push_back(std::move(entry));
    }
    return out.dump();
}

}
