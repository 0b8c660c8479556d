/*
 * Holds the name tables of the keys and builds a shortcut's two texts from them. The setting text
 * uses fixed key texts so that it can be read back on any keyboard layout. The display label may
 * instead ask the caller's layout lookup for a punctuation key's character, and falls back to the
 * fixed text when the answer is missing or cannot be shown. The tables are compile-time constants,
 * so the functions share no changing state.
 */
#include "shortcuts/shortcut_text.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace corvanta::hotkeys {

namespace {

// Generated from the same list as the KeyCode enumerators, so a key's value is its index here.
// Surplus names would not compile, but too few would leave empty names at the end.
constexpr std::array<std::string_view, key_code_count> key_names = {
#define CORVANTA_KEY_NAME(name) #name,
    CORVANTA_KEY_CODES(CORVANTA_KEY_NAME)
#undef CORVANTA_KEY_NAME
};

struct PunctuationKey {
    KeyCode key;
    std::uint32_t virtual_key;
    std::string_view text;
};

constexpr std::array<PunctuationKey, 11> punctuation_keys = { {
    { KeyCode::Semicolon, 186, ";" },
    { KeyCode::Equal, 187, "=" },
    { KeyCode::Comma, 188, "," },
    { KeyCode::Minus, 189, "-" },
    { KeyCode::Period, 190, "." },
    { KeyCode::Slash, 191, "/" },
    { KeyCode::Backquote, 192, "`" },
    { KeyCode::BracketLeft, 219, "[" },
    { KeyCode::Backslash, 220, "\\" },
    { KeyCode::BracketRight, 221, "]" },
    { KeyCode::Quote, 222, "'" },
} };

struct FixedName {
    KeyCode key;
    std::string_view name;
};

constexpr std::array<FixedName, 12> fixed_display_names = { {
    { KeyCode::PageDown, "Page Down" },
    { KeyCode::PageUp, "Page Up" },
    { KeyCode::ArrowDown, "\u2193" },
    { KeyCode::ArrowLeft, "\u2190" },
    { KeyCode::ArrowRight, "\u2192" },
    { KeyCode::ArrowUp, "\u2191" },
    { KeyCode::NumpadAdd, "Num +" },
    { KeyCode::NumpadDecimal, "Num ." },
    { KeyCode::NumpadDivide, "Num /" },
    { KeyCode::NumpadMultiply, "Num *" },
    { KeyCode::NumpadSubtract, "Num -" },
    { KeyCode::PrintScreen, "Print Screen" },
} };

const PunctuationKey* punctuation_of(KeyCode key)
{
    for (const auto& entry : punctuation_keys)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

// Tab and the line breaks from 9 to 13 are absent because is_shown_character already drops them as
// control characters.
bool is_white_space(char32_t c)
{
    return c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028
        || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_shown_character(char32_t c)
{
    bool scalar = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    bool control = c < 32 || (c >= 127 && c <= 159);
    return scalar && !control && !is_white_space(c);
}

// The root locale keeps the result independent of the user's language. It is a string because one
// character can become several: "ß" gives "SS".
std::string upper_case(char32_t c)
{
    icu::UnicodeString text(static_cast<UChar32>(c));
    text.toUpper(icu::Locale::getRoot());
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The order of the calls fixes the order in the text, whatever the bit values: modifiers 0x9 (ctrl
// 0x8 and alt 0x1) give "Ctrl+Alt+" before the key.
std::string join_with_modifiers(const Shortcut& shortcut, std::string_view super_word, const std::string& key)
{
    std::string out;
    auto add = [&](std::uint32_t bit, std::string_view word) {
        if (shortcut.modifiers & bit)
            out.append(word).append("+");
    };
    add(modifier::ctrl, "Ctrl");
    add(modifier::shift, "Shift");
    add(modifier::alt, "Alt");
    add(modifier::super, super_word);
    return out + key;
}

}

std::string_view hotkey_problem_name(HotkeyProblem problem) { return models::choice_name(problem); }

std::string_view key_code_name(KeyCode key) { return key_names[static_cast<std::size_t>(key)]; }

std::optional<KeyCode> key_code_from_name(std::string_view name)
{
    for (std::size_t i = 0; i < key_names.size(); ++i)
        if (key_names[i] == name)
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

// No text returned here contains "+", which the reader takes as a separator. "KeyA" becomes "A",
// "Digit5" becomes "5" and Comma becomes ",", while Backslash keeps its name.
std::string key_code_text(KeyCode key)
{
    if (const auto* punctuation = punctuation_of(key); punctuation && key != KeyCode::Backslash)
        return std::string(punctuation->text);
    std::string_view name = key_code_name(key);
    if (name.starts_with("Key"))
        name.remove_prefix(3);
    else if (name.starts_with("Digit"))
        name.remove_prefix(5);
    return std::string(name);
}

// Only the punctuation keys have a number here. key_by_number relies on this table for the reverse
// search, so a change affects recorded presses too.
std::optional<std::uint32_t> key_code_to_vk(KeyCode key)
{
    const auto* punctuation = punctuation_of(key);
    return punctuation ? std::optional(punctuation->virtual_key) : std::nullopt;
}

std::optional<std::string> vk_display_char(KeyCode key, const LayoutLookup& layout)
{
    auto virtual_key = key_code_to_vk(key);
    if (!virtual_key || !layout)
        return std::nullopt;
    auto raw = layout(*virtual_key);
    if (!raw)
        return std::nullopt;
    char32_t c = *raw & 0x7FFFFFFFu; // drop the dead-key mark
    // A layout answer of 0 also ends here, since 0 counts as a control character.
    if (!is_shown_character(c))
        return std::nullopt;
    return upper_case(c);
}

std::string key_display_name(KeyCode key, const LayoutLookup& layout)
{
    // Handled first because the general fallback, key_code_text, would show the word "Backslash".
    if (key == KeyCode::Backslash)
        return vk_display_char(key, layout).value_or("\\");
    for (const auto& fixed : fixed_display_names)
        if (fixed.key == key)
            return std::string(fixed.name);
    if (auto shown = vk_display_char(key, layout))
        return *shown;
    std::string text = key_code_text(key);
    // "Numpad5" becomes "Num 5". The search resumes 4 characters on, just past the inserted "Num
    // ".
    for (auto at = text.find("Numpad"); at != std::string::npos; at = text.find("Numpad", at + 4))
        text.replace(at, 6, "Num ");
    return text;
}

std::string shortcut_to_setting_text(const Shortcut& shortcut)
{
    // "Cmd" is a word modifier_of knows, so the saved text reads back to the same modifier.
    return join_with_modifiers(shortcut, "Cmd", key_code_text(shortcut.key));
}

std::string shortcut_display_label(const Shortcut& shortcut, const LayoutLookup& layout)
{
    // For display only: a label such as "Page Down" is not a key text that parse_shortcut accepts.
    return join_with_modifiers(shortcut, "Win", key_display_name(shortcut.key, layout));
}

}
