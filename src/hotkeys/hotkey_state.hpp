#pragma once
// The two global hotkeys: which shortcut each action holds at the
// global-shortcut facility, why an action holds none, and the suspension of
// every registration while the user records a new shortcut. Everything here
// runs on the main thread with the state's lock held (see hotkey_tasks.hpp).
#include "platform/global_shortcuts.hpp"
#include "services/settings/app_settings.hpp"
#include "shortcuts/shortcut_text.hpp"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvanta::hotkeys {

// The order matters: it is the order of every list below and decides which
// action keeps a shortcut both want.
enum class HotkeyAction { ToggleWindows, QuickPaste };
inline constexpr std::array<HotkeyAction, 2> hotkey_actions { HotkeyAction::ToggleWindows, HotkeyAction::QuickPaste };

std::string_view display_hotkey_action(HotkeyAction action); // "ToggleWindows"
std::string_view hotkey_setting_key(HotkeyAction action);    // "hotKeysShowHideMainAppWindow"

struct HotkeyInfo {
    HotkeyAction action;
    std::optional<std::string> label;
    std::optional<HotkeyProblem> problem;
    bool operator==(const HotkeyInfo&) const = default;
};

// One (action, saved text) pair per action, in action order.
using SavedList = std::vector<std::pair<HotkeyAction, std::string>>;
using ProblemList = std::vector<std::pair<HotkeyAction, HotkeyProblem>>;

SavedList hotkey_setting_pairs(const settings::SettingsMap& settings);

// Called for every key event of a registered shortcut.
using PressHandler = std::function<void(HotkeyAction, platform::ShortcutKeyState)>;

struct State {
    State(platform::GlobalShortcuts& shortcuts, PressHandler on_press) : shortcuts(shortcuts), on_press(std::move(on_press)) { }

    platform::GlobalShortcuts& shortcuts;
    PressHandler on_press;
    std::map<HotkeyAction, Shortcut> registered;
    bool recording = false;
    ProblemList problems;
    std::optional<std::string> recording_window;
};

platform::GlobalShortcut to_global_shortcut(const Shortcut& shortcut);

// Registrations follow the saved list; `problems` says why they do not.
// Does nothing while recording.
void apply_hotkeys(State& state, const SavedList& saved);
ProblemList register_shortcuts(State& state, const std::vector<std::pair<HotkeyAction, std::optional<Shortcut>>>& wanted);
// The new shortcut is registered before the old one is released.
std::optional<HotkeyProblem> set_action_shortcut(State& state, HotkeyAction action, const std::optional<Shortcut>& wanted);
void start_recording(State& state);
void stop_recording(State& state, const SavedList& saved);
// Ends a recording, applies the saved list, then gives the action its new
// shortcut; on a problem a recording that was running goes on.
std::optional<HotkeyProblem> change_hotkey_in_state(State& state, HotkeyAction action, const std::optional<Shortcut>& wanted,
    const SavedList& saved);
// Two entries, ToggleWindows first; labels from the saved texts.
std::vector<HotkeyInfo> list_hotkeys_in_state(const State& state, const SavedList& saved, const LayoutLookup& layout = {});

// The JSON array of HotkeyInfo objects.
std::string hotkey_infos_json(const std::vector<HotkeyInfo>& infos);

}

namespace corvanta::models {

template<>
struct ChoiceSchema<hotkeys::HotkeyAction> {
    static constexpr std::array<std::string_view, 2> names { "toggleWindows", "quickPaste" };
};

}
