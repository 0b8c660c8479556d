#pragma once
// One global shortcut and its text forms: the text saved in the hotkey
// settings, the label the user sees, the key names, the reading of a saved
// text, the shortcut a recorded key press stands for, and the rules that make
// a shortcut unsuitable. All pure; only the layout character of the
// punctuation keys depends on the keyboard layout, which callers pass in.
#include "models/other_records.hpp"
#include "shortcuts/key_codes.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta::hotkeys {

enum class KeyCode : std::uint8_t {
#define CORVANTA_KEY_ENUMERATOR(name) name,
    CORVANTA_KEY_CODES(CORVANTA_KEY_ENUMERATOR)
#undef CORVANTA_KEY_ENUMERATOR
};

inline constexpr std::size_t key_code_count = 215;

// Modifier bits of a shortcut.
namespace modifier {
inline constexpr std::uint32_t alt = 0x1;
inline constexpr std::uint32_t ctrl = 0x8;
inline constexpr std::uint32_t shift = 0x200;
inline constexpr std::uint32_t super = 0x2000; // the Windows or Meta key
}

struct Shortcut {
    std::uint32_t modifiers = 0;
    KeyCode key = KeyCode::Unidentified;

    // Modifier bits in the high half, the key's number in the low half.
    std::uint32_t id() const { return (modifiers << 16) | static_cast<std::uint32_t>(key); }
    bool operator==(const Shortcut&) const = default;
};

// Why a hotkey cannot be used; the values travel as their names.
enum class HotkeyProblem { Unavailable, UsedByOtherHotkey, Unreadable, UnsupportedKey, NeedsModifier, Reserved, NotSaved };

std::string_view hotkey_problem_name(HotkeyProblem problem);

// The character value the current keyboard layout gives a virtual-key code
// (the dead-key mark may be set in the top bit); nullopt or 0 when none.
// Empty: no layout is known, so punctuation keys show their own text.
using LayoutLookup = std::function<std::optional<std::uint32_t>(std::uint32_t virtual_key)>;

std::string_view key_code_name(KeyCode key);
// Exact, case-sensitive match of a key name.
std::optional<KeyCode> key_code_from_name(std::string_view name);

std::string key_code_text(KeyCode key);
std::optional<std::uint32_t> key_code_to_vk(KeyCode key);
std::optional<std::string> vk_display_char(KeyCode key, const LayoutLookup& layout = {});
std::string key_display_name(KeyCode key, const LayoutLookup& layout = {});

// "Ctrl+Shift+A": modifiers in the order Ctrl, Shift, Alt, Cmd, then the key text.
std::string shortcut_to_setting_text(const Shortcut& shortcut);
// "Ctrl+Shift+A", "Alt+Win+Page Down".
std::string shortcut_display_label(const Shortcut& shortcut, const LayoutLookup& layout = {});

// A saved text read back; nullopt when it cannot be read.
std::optional<Shortcut> parse_shortcut(std::string_view text);
// The shortcut reader of the global-shortcut facility, without the spelling
// tidy-up parse_shortcut does first.
std::optional<Shortcut> parse_accelerator(std::string_view text);

std::optional<Shortcut> recorded_keys_to_shortcut(const models::RecordedKeys& keys);

// NeedsModifier, Reserved, or nullopt.
std::optional<HotkeyProblem> shortcut_problem(const Shortcut& shortcut);

}

namespace corvanta::models {

template<>
struct ChoiceSchema<hotkeys::HotkeyProblem> {
    static constexpr std::array<std::string_view, 7> names { "unavailable", "usedByOtherHotkey", "unreadable", "unsupportedKey",
        "needsModifier", "reserved", "notSaved" };
};

}
