/*
 * Follows a shortcut through its forms: recorded keys become a Shortcut of modifier bits and a
 * key, which is written as setting text, shown as a label, and parsed back from text. Setting text
 * and label are separate: the first must read back to the same shortcut, the second is for people
 * and may use the character of the keyboard layout. The remaining tests cover which shortcuts are
 * refused as hotkeys and the fixed numbers and names behind the keys.
 */
#include "shortcuts/shortcut_text.hpp"

#include <gtest/gtest.h>

namespace corvanta::hotkeys {
namespace {

// Puts the key first and defaults the rest, so a table row names only what matters to it. The
// aggregate below is filled by position: ctrl, shift, alt, meta, then code and key_code.
models::RecordedKeys keys(std::uint32_t key_code, std::string code = "", bool ctrl = false, bool shift = false,
    bool alt = false, bool meta = false)
{
    return { ctrl, shift, alt, meta, std::move(code), key_code };
}

struct RecordedCase {
    models::RecordedKeys keys;
    KeyCode key;
    std::uint32_t modifiers;
    std::string saved;
    std::string label;
};

TEST(ShortcutTextTest, RecordedKeysGiveTheirSavedTextAndLabel)
{
    // A known key_code decides alone: 45 gives Insert although the code says "Numpad0". With 229
    // or 0 the code's name is used instead, as in the KeyQ and NumpadEnter rows. Saved text and
    // label differ for some keys: "Alt+Cmd+PageDown" is shown as "Alt+Win+Page Down".
    const RecordedCase cases[] = {
        { keys(65, "", true, true), KeyCode::KeyA, modifier::ctrl | modifier::shift, "Ctrl+Shift+A", "Ctrl+Shift+A" },
        { keys(34, "", false, false, true, true), KeyCode::PageDown, modifier::alt | modifier::super, "Alt+Cmd+PageDown",
            "Alt+Win+Page Down" },
        { keys(101, "", true), KeyCode::Numpad5, modifier::ctrl, "Ctrl+Numpad5", "Ctrl+Num 5" },
        { keys(107, "", false, false, true), KeyCode::NumpadAdd, modifier::alt, "Alt+NumpadAdd", "Alt+Num +" },
        { keys(220, "", true), KeyCode::Backslash, modifier::ctrl, "Ctrl+Backslash", "Ctrl+\\" },
        { keys(229, "KeyQ", true), KeyCode::KeyQ, modifier::ctrl, "Ctrl+Q", "Ctrl+Q" },
        { keys(45, "Numpad0", true), KeyCode::Insert, modifier::ctrl, "Ctrl+Insert", "Ctrl+Insert" },
        { keys(112), KeyCode::F1, 0, "F1", "F1" },
        { keys(55, "", true), KeyCode::Digit7, modifier::ctrl, "Ctrl+7", "Ctrl+7" },
        { keys(186, "", true), KeyCode::Semicolon, modifier::ctrl, "Ctrl+;", "Ctrl+;" },
        { keys(40, "", true), KeyCode::ArrowDown, modifier::ctrl, "Ctrl+ArrowDown", "Ctrl+\u2193" },
        { keys(0, "NumpadEnter", true), KeyCode::NumpadEnter, modifier::ctrl, "Ctrl+NumpadEnter", "Ctrl+Num Enter" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        auto shortcut = recorded_keys_to_shortcut(c.keys);
        ASSERT_TRUE(shortcut);
        EXPECT_EQ(shortcut->key, c.key);
        EXPECT_EQ(shortcut->modifiers, c.modifiers);
        EXPECT_EQ(shortcut_to_setting_text(*shortcut), c.saved);
        EXPECT_EQ(shortcut_display_label(*shortcut), c.label);
        // The saved text must parse back to the equal shortcut, or a stored hotkey would change
        // when it is loaded again.
        EXPECT_EQ(parse_shortcut(c.saved), shortcut);
    }
}

TEST(ShortcutTextTest, UnusableRecordingsGiveNothing)
{
    // Modifier, lock and media keys can't be the key of a shortcut, whether they come by number or
    // by name. Names match with their case, so "keya" finds nothing although "KeyA" is a key.
    const models::RecordedKeys cases[] = {
        keys(229, "NoSuchKey"), keys(0, "CapsLock"), keys(0, "NumLock"), keys(0, "ScrollLock"),
        keys(0, "MediaPlayPause"), keys(0, "AudioVolumeUp"), keys(20), keys(17), keys(255), keys(0, "ShiftLeft"),
        keys(0, "keya"),
    };
    for (const auto& c : cases)
        EXPECT_FALSE(recorded_keys_to_shortcut(c)) << c.code << " " << c.key_code;
}

TEST(ShortcutTextTest, EveryRecordableKeyReadsBackFromItsSavedText)
{
    int recordable = 0;
    // Walks the enum by number, so a newly added key is covered without a change here. Each key is
    // recorded by name with Ctrl and Alt held.
    for (std::size_t i = 0; i < key_code_count; ++i) {
        auto key = static_cast<KeyCode>(i);
        auto shortcut = recorded_keys_to_shortcut(keys(0, std::string(key_code_name(key)), true, false, true));
        if (!shortcut)
            continue;
        ++recordable;
        EXPECT_EQ(parse_shortcut(shortcut_to_setting_text(*shortcut)), shortcut) << key_code_name(key);
    }
    // Keys that can't be recorded are skipped above, so without a lower bound the test would still
    // pass if recording refused all of them.
    EXPECT_GT(recordable, 180);
}

TEST(ShortcutTextTest, SavedTextsReadWithTheirSpellings)
{
    // Spaces around '+' and the case of modifier names don't matter. Win, Windows, Meta and Cmd
    // all mean super, and Opt means alt.
    Shortcut ctrl_super_a { modifier::ctrl | modifier::super, KeyCode::KeyA };
    EXPECT_EQ(parse_shortcut("Ctrl + Win + A"), ctrl_super_a);
    EXPECT_EQ(parse_shortcut("Ctrl+WINDOWS+A"), ctrl_super_a);
    EXPECT_EQ(parse_shortcut("Ctrl+meta+A"), ctrl_super_a);
    EXPECT_EQ(parse_shortcut("Opt+F1"), (Shortcut { modifier::alt, KeyCode::F1 }));
    EXPECT_EQ(parse_shortcut("Alt+Cmd+PageDown"), (Shortcut { modifier::alt | modifier::super, KeyCode::PageDown }));
    // A text needs exactly one key, and it comes last: no key, two keys, an empty part between two
    // plus signs, an unknown name or a modifier in the key's place all give nothing.
    for (const char* unreadable : { "", "Ctrl+", "Ctrl", "Ctrl+A+B", "Ctrl++A", "Ctrl+Nope", "Ctrl+ShiftLeft" })
        EXPECT_FALSE(parse_shortcut(unreadable)) << unreadable;
}

TEST(ShortcutTextTest, ProblemRules)
{
    struct Case {
        const char* text;
        std::optional<HotkeyProblem> problem;
    };
    // F1 and Shift+F13 may stand without a modifier, but for other keys Shift alone is not enough,
    // as "Shift+A" shows. Reserved shortcuts match with their exact modifiers: Ctrl+Z is reserved,
    // Ctrl+Shift+Z is free.
    const Case cases[] = {
        { "F1", std::nullopt }, { "Shift+F13", std::nullopt }, { "A", HotkeyProblem::NeedsModifier },
        { "Shift+A", HotkeyProblem::NeedsModifier }, { "Fn", HotkeyProblem::NeedsModifier },
        { "Find", HotkeyProblem::NeedsModifier }, { "Alt+Tab", HotkeyProblem::Reserved },
        { "Alt+F4", HotkeyProblem::Reserved }, { "Ctrl+A", HotkeyProblem::Reserved }, { "Ctrl+C", HotkeyProblem::Reserved },
        { "Ctrl+V", HotkeyProblem::Reserved }, { "Ctrl+X", HotkeyProblem::Reserved }, { "Ctrl+Z", HotkeyProblem::Reserved },
        { "Ctrl+Shift+Z", std::nullopt }, { "Ctrl+B", std::nullopt }, { "Ctrl+Alt+F4", std::nullopt },
        { "Ctrl+Shift+C", std::nullopt }, { "Alt+Shift+Tab", std::nullopt },
    };
    for (const auto& c : cases) {
        auto shortcut = parse_accelerator(c.text);
        if (std::string_view(c.text) == "Fn") {
            // Not a grabbable key: the rule is checked on the key directly.
            EXPECT_EQ(shortcut_problem({ 0, KeyCode::Fn }), c.problem);
            continue;
        }
        ASSERT_TRUE(shortcut) << c.text;
        EXPECT_EQ(shortcut_problem(*shortcut), c.problem) << c.text;
    }
}

TEST(ShortcutTextTest, LayoutCharacterIsCleanedAndUpperCased)
{
    // Stands in for the system's keyboard layout: it takes a virtual key number and returns a code
    // point, with the top bit set for a dead key. For 186 that is 0x800000FC; once the mark is
    // cleared, 0xFC is "ü", shown as "Ü".
    LayoutLookup german = [](std::uint32_t vk) -> std::optional<std::uint32_t> {
        if (vk == 186)
            return 0x80000000u | 0xFC; // dead-key mark on "ü"
        if (vk == 220)
            return U'^';
        if (vk == 222)
            return U'\u00DF'; // "ß" upper-cases to "SS"
        if (vk == 191)
            return 0x0A; // a control character is never shown
        return std::nullopt;
    };
    EXPECT_EQ(vk_display_char(KeyCode::Semicolon, german), "\u00DC");
    EXPECT_EQ(key_display_name(KeyCode::Backslash, german), "^");
    EXPECT_EQ(key_display_name(KeyCode::Quote, german), "SS");
    // The layout gives only a control character for this key, so the name falls back to the key's
    // usual "/".
    EXPECT_EQ(key_display_name(KeyCode::Slash, german), "/");
    // KeyA has no virtual key number here, as the last check shows, so there is no layout
    // character for it.
    EXPECT_FALSE(vk_display_char(KeyCode::KeyA, german));
    EXPECT_EQ(key_code_to_vk(KeyCode::Quote), 222u);
    EXPECT_FALSE(key_code_to_vk(KeyCode::KeyA));
}

TEST(ShortcutTextTest, IdentifierAndNames)
{
    Shortcut shortcut { modifier::ctrl | modifier::shift, KeyCode::KeyA };
    // The modifiers sit above the low 16 bits and the key's number below them: 0x208 shifted by 16
    // is 0x2080000, and 19 for KeyA makes 0x2080013. Keys must stay below 65536 so that they don't
    // run into the modifiers.
    EXPECT_EQ(shortcut.id(), (0x208u << 16) | 19u);
    EXPECT_EQ(key_code_name(KeyCode::F1), "F1");
    // Pins the enum's numbers, since they are part of id(): a key inserted in the middle would
    // shift the ones after it and change their identifiers.
    EXPECT_EQ(static_cast<int>(KeyCode::F35), 194);
    EXPECT_EQ(static_cast<int>(KeyCode::ZoomToggle), 214);
    EXPECT_EQ(key_code_from_name("keyA"), std::nullopt);
    EXPECT_EQ(hotkey_problem_name(HotkeyProblem::UsedByOtherHotkey), "usedByOtherHotkey");
}

}
}
