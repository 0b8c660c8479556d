/*
 * Reads shortcut texts and recorded key presses into a Shortcut, and judges whether a shortcut is
 * suitable. A saved text passes through parse_shortcut, which rewrites a few modifier spellings,
 * and then parse_accelerator, which sorts the pieces between "+" signs into modifiers and one key.
 * A recorded press is mapped from its number to a key, which is accepted only if its own text
 * reads back as that key. Unreadable input gives nullopt; shortcut_problem is a separate step that
 * none of the readers calls. The word tables are built once, on first use, and only read
 * afterwards.
 */
#include "shortcuts/shortcut_text.hpp"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <vector>

namespace corvanta::hotkeys {

namespace {

std::string ascii_upper(std::string_view text)
{
    std::string out(text);
    // Only a to z change, by 32 (97 "a" becomes 65 "A"); other bytes, UTF-8 sequences included,
    // pass through, so the result does not depend on the locale.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return out;
}

bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

// The pieces are views into `text`, which must outlive them. Empty pieces are kept so that the
// reader can refuse them: "Ctrl++" gives "Ctrl", "" and "", and an empty text gives one empty
// piece.
std::vector<std::string_view> split_plus(std::string_view text)
{
    std::vector<std::string_view> pieces;
    for (;;) {
        auto plus = text.find('+');
        pieces.push_back(trim(text.substr(0, plus)));
        if (plus == std::string_view::npos)
            return pieces;
        text.remove_prefix(plus + 1);
    }
}

// Expects upper-cased input. "META", "WIN", "WINDOWS" and "OPT" are not words here; parse_shortcut
// replaces them beforehand.
std::optional<std::uint32_t> modifier_of(const std::string& upper)
{
    static const std::unordered_map<std::string, std::uint32_t> words = {
        { "CTRL", modifier::ctrl }, { "CONTROL", modifier::ctrl }, { "CMDORCTRL", modifier::ctrl },
        { "COMMANDORCONTROL", modifier::ctrl }, { "SHIFT", modifier::shift }, { "ALT", modifier::alt },
        { "OPTION", modifier::alt }, { "SUPER", modifier::super }, { "CMD", modifier::super },
        { "COMMAND", modifier::super },
    };
    auto found = words.find(upper);
    return found == words.end() ? std::nullopt : std::optional(found->second);
}

// Keys the facility cannot grab as the key of a shortcut: the modifier keys
// themselves and keys that name no physical key.
bool is_grabbable(KeyCode key)
{
    switch (key) {
    case KeyCode::AltLeft: case KeyCode::AltRight: case KeyCode::ControlLeft: case KeyCode::ControlRight:
    case KeyCode::MetaLeft: case KeyCode::MetaRight: case KeyCode::ShiftLeft: case KeyCode::ShiftRight:
    case KeyCode::Fn: case KeyCode::FnLock: case KeyCode::Hyper: case KeyCode::Super: case KeyCode::Unidentified:
        return false;
    default:
        return true;
    }
}

// Key texts as the facility reads them, upper-cased: every key name, plus
// the short texts of letters, digits and punctuation.
const std::unordered_map<std::string, KeyCode>& key_words()
{
    static const auto words = [] {
        std::unordered_map<std::string, KeyCode> map;
        for (std::size_t i = 0; i < key_code_count; ++i) {
            auto key = static_cast<KeyCode>(i);
            if (!is_grabbable(key))
                continue;
            map.emplace(ascii_upper(key_code_name(key)), key);
            // emplace keeps an existing entry, so this changes nothing for keys whose text is
            // their name, such as Tab.
            map.emplace(ascii_upper(key_code_text(key)), key);
        }
        // key_code_text spells this key out as "Backslash", so the loop does not add the character
        // itself.
        map.emplace("\\", KeyCode::Backslash);
        return map;
    }();
    return words;
}

bool equals_ignoring_case(std::string_view piece, std::string_view word) { return ascii_upper(piece) == ascii_upper(word); }

// The ranges build a key name: 65 gives "KeyA", 100 gives "Numpad4", 112 gives "F1" and 135 gives
// "F24". For 0 and 229 the recorded code name decides instead. Once there is a name its lookup is
// final, and an unknown one gives nullopt without trying the tables below.
std::optional<KeyCode> key_by_number(const models::RecordedKeys& keys)
{
    std::uint32_t number = keys.key_code;
    std::string name;
    if (number == 0 || number == 229)
        name = keys.code;
    else if (number >= 48 && number <= 57)
        name = "Digit" + std::to_string(number - 48);
    else if (number >= 65 && number <= 90)
        name = std::string("Key") + char(number);
    else if (number >= 96 && number <= 105)
        name = "Numpad" + std::to_string(number - 96);
    else if (number >= 112 && number <= 135)
        name = "F" + std::to_string(number - 111);
    if (!name.empty())
        return key_code_from_name(name);
    static constexpr std::pair<std::uint32_t, KeyCode> named[] = {
        { 8, KeyCode::Backspace }, { 9, KeyCode::Tab }, { 13, KeyCode::Enter }, { 19, KeyCode::Pause },
        { 27, KeyCode::Escape }, { 32, KeyCode::Space }, { 33, KeyCode::PageUp }, { 34, KeyCode::PageDown },
        { 35, KeyCode::End }, { 36, KeyCode::Home }, { 37, KeyCode::ArrowLeft }, { 38, KeyCode::ArrowUp },
        { 39, KeyCode::ArrowRight }, { 40, KeyCode::ArrowDown }, { 44, KeyCode::PrintScreen }, { 45, KeyCode::Insert },
        { 46, KeyCode::Delete }, { 106, KeyCode::NumpadMultiply }, { 107, KeyCode::NumpadAdd },
        { 109, KeyCode::NumpadSubtract }, { 110, KeyCode::NumpadDecimal }, { 111, KeyCode::NumpadDivide },
    };
    for (auto [virtual_key, key] : named)
        if (virtual_key == number)
            return key;
    // The punctuation keys are found by searching key_code_to_vk backwards: 188 finds Comma. Keys
    // without a number give nullopt, which equals no number and so cannot match.
    for (std::size_t i = 0; i < key_code_count; ++i)
        if (key_code_to_vk(static_cast<KeyCode>(i)) == number)
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

bool is_function_key(KeyCode key)
{
    std::string_view name = key_code_name(key);
    if (!name.starts_with('F'))
        return false;
    name.remove_prefix(1);
    if (name.starts_with('+'))
        name.remove_prefix(1);
    unsigned value = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole rest of the name must be a number, which rules out Fn, FnLock and Find. The letter
    // F is named "KeyF" and has already failed the first test.
    return !name.empty() && error == std::errc() && end == name.data() + name.size() && value <= 255;
}

}

// Modifiers may stand anywhere and may repeat, because their bits are ORed: "A+Ctrl+Ctrl" reads as
// Ctrl+A. Exactly one key is required, so "Ctrl" and "A+B" both fail.
std::optional<Shortcut> parse_accelerator(std::string_view text)
{
    Shortcut shortcut;
    bool has_key = false;
    for (auto piece : split_plus(text)) {
        if (piece.empty())
            return std::nullopt;
        auto upper = ascii_upper(piece);
        if (auto bit = modifier_of(upper)) {
            shortcut.modifiers |= *bit;
            continue;
        }
        auto found = key_words().find(upper);
        if (found == key_words().end() || has_key)
            return std::nullopt;
        shortcut.key = found->second;
        has_key = true;
    }
    return has_key ? std::optional(shortcut) : std::nullopt;
}

std::optional<Shortcut> parse_shortcut(std::string_view text)
{
    std::string joined;
    bool first = true;
    for (auto piece : split_plus(text)) {
        // Separators are put back around empty pieces too, so "Ctrl++" reaches parse_accelerator
        // unchanged and is refused there.
        if (!first)
            joined += '+';
        first = false;
        if (equals_ignoring_case(piece, "meta") || equals_ignoring_case(piece, "win") || equals_ignoring_case(piece, "windows"))
            joined += "Super";
        else if (equals_ignoring_case(piece, "opt"))
            joined += "Alt";
        else
            joined += piece;
    }
    return parse_accelerator(joined);
}

std::optional<Shortcut> recorded_keys_to_shortcut(const models::RecordedKeys& keys)
{
    auto key = key_by_number(keys);
    if (!key)
        return std::nullopt;
    std::string_view name = key_code_name(*key);
    if (*key == KeyCode::CapsLock || *key == KeyCode::NumLock || *key == KeyCode::ScrollLock || name.starts_with("Media")
        || name.starts_with("Audio"))
        return std::nullopt;
    // The key must survive being written and read again, or a saved shortcut could not be loaded.
    // This also turns away lone modifier keys: "ShiftLeft" is missing from key_words.
    auto read_back = parse_shortcut(key_code_text(*key));
    if (!read_back || read_back->key != *key)
        return std::nullopt;
    Shortcut shortcut { 0, *key };
    shortcut.modifiers |= keys.ctrl ? modifier::ctrl : 0;
    shortcut.modifiers |= keys.shift ? modifier::shift : 0;
    shortcut.modifiers |= keys.alt ? modifier::alt : 0;
    shortcut.modifiers |= keys.meta ? modifier::super : 0;
    return shortcut;
}

std::optional<HotkeyProblem> shortcut_problem(const Shortcut& shortcut)
{
    auto mods = shortcut.modifiers;
    // Shift alone does not count as a modifier here: Shift+A is refused, while F5 and Shift+F5
    // pass.
    if ((mods == 0 || mods == modifier::shift) && !is_function_key(shortcut.key))
        return HotkeyProblem::NeedsModifier;
    if (mods == modifier::alt && (shortcut.key == KeyCode::Tab || shortcut.key == KeyCode::F4))
        return HotkeyProblem::Reserved;
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+C is not reserved. No layout is passed, so
    // the comparison uses the fixed key texts.
    if (mods == modifier::ctrl) {
        auto shown = key_display_name(shortcut.key);
        if (shown == "A" || shown == "C" || shown == "V" || shown == "X" || shown == "Z")
            return HotkeyProblem::Reserved;
    }
    return std::nullopt;
}

}
