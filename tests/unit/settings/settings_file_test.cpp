/*
 * Covers the settings file from single values up to whole files: which values each kind accepts,
 * the exact text that is built, the forms that can be read back, and the size cap. Most tests work
 * on strings and maps in memory; the last one reads real files from a temporary folder. Accepted
 * and refused input stand side by side in case tables, and refusals are matched by message, so
 * changing a message breaks these tests too.
 */
#include "services/settings/settings_file.hpp"
#include "db/database.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <set>

namespace corvanta::settings {
namespace {

using Type = SettingKind::Type;
using nlohmann::json;

models::Setting text_setting(std::string name, std::string text) { return { std::move(name), std::move(text), {}, {} }; }
models::Setting bool_setting(std::string name, bool value) { return { std::move(name), {}, value, {} }; }
models::Setting int_setting(std::string name, std::int32_t value) { return { std::move(name), {}, {}, value }; }

// Throws on an unknown name, so a misspelt setting stops the test instead of passing for a refused
// value.
const SettingsFileEntry& entry_named(std::string_view name)
{
    for (const auto& entry : settings_file_entries())
        if (entry.name == name)
            return entry;
    throw std::runtime_error("no row " + std::string(name));
}

// Checks the value against the kind the table gives that name; nullopt means it was refused.
std::optional<models::Setting> import(std::string_view name, const json& value)
{
    return import_setting_value(name, entry_named(name).kind, value);
}

// The default JSON object sorts its keys, so the text begins with appVersion, whatever the order
// written here. The test with a broken byte counts on that.
std::string file_text(const json& settings, int version = 1)
{
    return json { { "format", "corvanta-settings" }, { "version", version }, { "appVersion", "0.7.1" }, { "settings", settings } }.dump();
}

// A value of every row that fits its kind, so a whole file can round-trip.
json valid_value(const SettingsFileEntry& entry, int salt)
{
    // The salt makes neighbouring rows differ, so values swapped between rows are likely to show.
    // Bools alternate starting with true, integers run from min to min + 2, and hotkeys go through
    // F1 to F12: salt 13 gives 1 + 13 % 12 = 2, so F2. The language lists already use the spelling
    // "regex", because import rewrites the old one and the value would not come back unchanged.
    switch (entry.kind.type) {
    case Type::Bool: return salt % 2 == 0;
    case Type::IntRange: return entry.kind.min + (salt % 3);
    case Type::OneOf: return entry.kind.choices.back();
    case Type::Templates: return R"([{"id":"t1","name":"Sign","value":"Regards"}])";
    case Type::Hotkey: return "Ctrl+Shift+F" + std::to_string(1 + salt % 12);
    case Type::Text: return is_detect_languages_setting(entry.name) ? "json,regex" : "text " + std::to_string(salt);
    }
    return nullptr;
}

TEST(SettingsFileTest, TableHoldsTheCarriedSettingsWithTheirKinds)
{
    auto entries = settings_file_entries();
    ASSERT_EQ(entries.size(), 81u);
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.kind.type == Type::Bool; }), 53);
    // The fixed positions catch a row that is added or moved: one inserted before index 15 shifts
    // both globalTemplates and historyLimit.
    EXPECT_EQ(entries.front().name, "autoClearSettingsDuration");
    EXPECT_EQ(entries[15].name, "globalTemplates");
    EXPECT_EQ(entries[15].kind.type, Type::Templates);
    EXPECT_EQ(entries[22].name, "historyLimit");
    EXPECT_EQ(entries[22].kind.min, 100);
    EXPECT_EQ(entries.back().name, "userSelectedLanguage");
    std::set<std::string_view> names;
    for (const auto& entry : entries)
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
}

// Both ends of a range belong to it: historyLimit takes 100 and 1000000 but not 99 or 1000001. A
// number must also be written as an integer, so 100.0 and 1e3 are refused although they are whole.
// The highest clipTextMaxLength, 2147483647, is the largest value a 32-bit integer can hold.
// Choices are matched exactly, including case, and no kind converts from another: neither "true"
// nor 1 passes as a bool.
TEST(SettingsFileTest, ValuesAreCheckedAgainstTheirKind)
{
    struct Case {
        const char* name;
        json value;
        bool accepted;
    };
    // Templates are text that itself holds JSON: empty, or an array whose items are objects or
    // positional arrays. An extra member such as isEnabled is allowed, while a missing value, a
    // bare number or trailing characters are not. A blank hotkey is accepted, even one made of the
    // wide space U+3000 and a tab. Otherwise it needs a known key with a modifier, and a
    // combination such as Ctrl+C is refused.
    const Case cases[] = {
        { "historyLimit", 99, false }, { "historyLimit", 100, true }, { "historyLimit", 1000000, true },
        { "historyLimit", 1000001, false }, { "historyLimit", json::parse("100.0"), false },
        { "historyLimit", json::parse("1e3"), false }, { "historyLimit", "500", false },
        { "clipTextMaxLength", 2147483647, true }, { "clipTextMaxLength", 2147483648LL, false },
        { "clipTextMaxLength", -1, false }, { "autoClearSettingsDurationType", "year", true },
        { "autoClearSettingsDurationType", "years", false }, { "autoClearSettingsDurationType", "Days", false },
        { "deleteConfirmation", "askSafely", true }, { "deleteConfirmation", "never", false },
        { "globalTemplates", "", true }, { "globalTemplates", R"([{"id":"1","name":"a","value":"b","isEnabled":true}])", true },
        { "globalTemplates", R"( [["1","a","b"]] )", true }, { "globalTemplates", R"({"id":"1","name":"a","value":"b"})", false },
        { "globalTemplates", R"([{"id":"1","name":"a"}])", false }, { "globalTemplates", R"([{"id":"1","name":"a","value":"b"}] x)", false },
        { "globalTemplates", R"([1])", false }, { "hotKeysShowHideMainAppWindow", "   ", true },
        { "hotKeysShowHideMainAppWindow", "\u3000\t", true }, { "hotKeysShowHideMainAppWindow", "Ctrl+Shift+K", true },
        { "hotKeysShowHideMainAppWindow", "Ctrl+C", false }, { "hotKeysShowHideMainAppWindow", "K", false },
        { "hotKeysShowHideQuickPasteWindow", "Ctrl+Nope", false }, { "isHistoryEnabled", true, true },
        { "isHistoryEnabled", "true", false }, { "isHistoryEnabled", 1, false }, { "autoMaskWordsList", true, false },
        { "autoMaskWordsList", json::array(), false }, { "autoMaskWordsList", json::object(), false },
        { "autoMaskWordsList", 5, false }, { "userSelectedLanguage", "ptBR", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(import(c.name, c.value).has_value(), c.accepted) << c.name << " " << c.value.dump();

    EXPECT_EQ(import("historyLimit", 250)->value_int, 250);
    EXPECT_EQ(import("isHistoryEnabled", false)->value_bool, false);
    auto templates = R"( [ {"id":"1","name":"a","value":"b"} ] )";
    EXPECT_EQ(import("globalTemplates", templates)->value_text, templates); // kept as written
    // Null fits even a number range. It yields a setting with its name and no value, unlike
    // nullopt, which refuses the input.
    auto cleared = import("historyLimit", nullptr);
    ASSERT_TRUE(cleared);
    EXPECT_FALSE(cleared->value_text || cleared->value_bool || cleared->value_int);
}

// Compares the empty optionals too, so a value landing in an additional column counts as a
// difference.
bool same(const models::Setting& a, const models::Setting& b)
{
    return a.name == b.name && a.value_text == b.value_text && a.value_bool == b.value_bool && a.value_int == b.value_int;
}

TEST(SettingsFileTest, EveryRowRoundTripsThroughAFile)
{
    SettingsMap stored;
    std::vector<models::Setting> in_order;
    int salt = 0;
    for (const auto& entry : settings_file_entries()) {
        // The value goes through import first, so what is stored has the same form a file read
        // would produce.
        auto setting = import_setting_value(entry.name, entry.kind, valid_value(entry, salt++));
        ASSERT_TRUE(setting) << entry.name;
        stored.emplace(setting->name, *setting);
        in_order.push_back(*setting);
    }
    stored.emplace("isAppLocked", bool_setting("isAppLocked", true)); // never leaves through the file
    auto page = json { { "theme", "dark" }, { "fontSize", 14 }, { "panels", { true, false } } };
    auto text = build_settings_file(stored, page, "0.8.0");
    ASSERT_TRUE(text) << text.error().message;
    EXPECT_EQ(text->find("isAppLocked"), std::string::npos);

    // The empty map means no setting is held yet, so the values below can come only from the text.
    auto read = deserialize_settings_file(*text, {});
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->page, page);
    // Stops the test if rows are missing, as the loop below indexes the first 81.
    ASSERT_GE(read->settings.size(), 81u);
    for (std::size_t i = 0; i < 81; ++i)
        EXPECT_TRUE(same(read->settings[i], in_order[i])) << in_order[i].name;
    // A file that shows one panel alone makes the reader append a row for isSplitView, which the
    // file does not carry. Whether that happens depends on the values the salt gave the two panel
    // settings, so the expected count is worked out from them: 82 if either is true, otherwise 81.
    bool panel_alone = stored["isSavedClipsPanelVisibleOnly"].value_bool == true || stored["isHistoryPanelVisibleOnly"].value_bool == true;
    EXPECT_EQ(read->settings.size(), panel_alone ? 82u : 81u);
}

TEST(SettingsFileTest, BuiltTextHasTheFixedLayout)
{
    SettingsMap stored = { { "isHistoryEnabled", bool_setting("isHistoryEnabled", true) },
        { "historyLimit", int_setting("historyLimit", 300) } };
    // Two settings are enough: the others are still written, as null, so the layout does not
    // depend on what is stored.
    auto text = build_settings_file(stored, nullptr, "0.8.0");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->starts_with("{\n  \"format\": \"corvanta-settings\",\n  \"version\": 1,\n  \"appVersion\": \"0.8.0\",\n"
                                  "  \"settings\": {\n    \"autoClearSettingsDuration\": null,\n"));
    EXPECT_TRUE(text->ends_with("    \"userSelectedLanguage\": null\n  },\n  \"page\": null\n}"));
    EXPECT_NE(text->find("\"historyLimit\": 300,"), std::string::npos);
    EXPECT_NE(text->find("\"isHistoryEnabled\": true,"), std::string::npos);
    // Members sorted by name, byte order: upper case before lower case.
    EXPECT_LT(text->find("\"clipNotesHoverCardsDelayMS\""), text->find("\"clipNotesMaxHeight\""));

    auto empty = deserialize_settings_file(*build_settings_file({}, nullptr, "1"), {});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->settings.empty()); // 81 nulls, none held here
    // Five lines come before the settings: the opening brace, format, version, appVersion and the
    // settings brace. The closing brace of the settings and the page line make seven, and the last
    // brace has no newline after it.
    EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 81 + 7);
}

TEST(SettingsFileTest, StoredValuesThatDoNotFitStopTheBuildExceptHotkeys)
{
    // 50 lies below the minimum of 100. The build fails and names the setting instead of writing a
    // file that could not be read back.
    SettingsMap stored = { { "historyLimit", int_setting("historyLimit", 50) } };
    EXPECT_EQ(build_settings_file(stored, nullptr, "1").error().message, "Wrong value: historyLimit");
    stored = { { "deleteConfirmation", text_setting("deleteConfirmation", "sometimes") } };
    EXPECT_EQ(build_settings_file(stored, nullptr, "1").error().message, "Wrong value: deleteConfirmation");
    // A hotkey that does not fit is left out altogether, not written as null, and the rest of the
    // file is still built. The other shortcut passes and is written exactly as stored.
    stored = { { "hotKeysShowHideQuickPasteWindow", text_setting("hotKeysShowHideQuickPasteWindow", "Ctrl+V") },
        { "hotKeysShowHideMainAppWindow", text_setting("hotKeysShowHideMainAppWindow", "Alt+Cmd+PageDown") } };
    auto text = build_settings_file(stored, nullptr, "1");
    ASSERT_TRUE(text) << text.error().message;
    EXPECT_EQ(text->find("hotKeysShowHideQuickPasteWindow"), std::string::npos);
    EXPECT_NE(text->find("\"hotKeysShowHideMainAppWindow\": \"Alt+Cmd+PageDown\""), std::string::npos);
    // A stored value of the wrong kind counts as no value.
    stored = { { "isHistoryEnabled", text_setting("isHistoryEnabled", "yes") } };
    EXPECT_NE(build_settings_file(stored, nullptr, "1")->find("\"isHistoryEnabled\": null"), std::string::npos);
}

TEST(SettingsFileTest, BuiltTextIsCappedAtTheLimit)
{
    // The empty page text already counts its two quotes, and each added 'a' takes exactly one
    // byte. The first build therefore ends on the limit itself, which is allowed, and the next is
    // one byte over.
    auto base = build_settings_file({}, "", "1")->size();
    auto fill = settings_file_max_bytes - base;
    EXPECT_EQ(build_settings_file({}, std::string(fill, 'a'), "1")->size(), settings_file_max_bytes);
    EXPECT_EQ(build_settings_file({}, std::string(fill + 1, 'a'), "1").error().message, "The settings are too large");
}

TEST(SettingsFileTest, FileFormRules)
{
    struct Case {
        std::string text;
        std::string error; // empty: read
    };
    // Shared by the hand-written cases, so that each differs from a readable file only in its
    // header.
    const std::string settings = R"("settings":{"historyLimit":500})";
    // Byte order marks, even two, and surrounding whitespace are accepted; other trailing text is
    // not. A newer version is refused with the appVersion found in the file. 4294967297 is 2^32 +
    // 1, which would pass for version 1 if it were cut to 32 bits. Unknown members are ignored,
    // but a repeated header member is refused. The array form lists format, version, appVersion,
    // settings and an optional page, so three or six elements do not fit. With two wrong values,
    // one is named.
    const Case cases[] = {
        { "", "Not a settings file" },
        { "[]", "Not a settings file" },
        { "\xEF\xBB\xBF\xEF\xBB\xBF" + file_text({ { "historyLimit", 500 } }), "" },
        { R"({"format":"other","version":1,"appVersion":"1",)" + settings + "}", "Not a settings file" },
        { R"({"format":"corvanta-settings","version":2,"appVersion":"9.9",)" + settings + "}", "Made with Corvanta 9.9" },
        { R"({"format":"corvanta-settings","version":1.0,"appVersion":"1",)" + settings + "}", "Not a settings file" },
        { R"({"format":"corvanta-settings","version":4294967297,"appVersion":"1",)" + settings + "}", "Not a settings file" },
        { R"({"format":"corvanta-settings","version":1,)" + settings + "}", "Not a settings file" },
        { R"({"format":"corvanta-settings","version":1,"version":1,"appVersion":"1",)" + settings + "}", "Not a settings file" },
        { R"({"format":"corvanta-settings","version":1,"appVersion":"1","extra":[1,{}],)" + settings + "}", "" },
        { R"(["corvanta-settings",1,"1",{"historyLimit":500}])", "" },
        { R"(["corvanta-settings",1,"1",{"historyLimit":500},{"a":1}])", "" },
        { R"(["corvanta-settings",1,"1",{"historyLimit":500},null,7])", "Not a settings file" },
        { R"(["corvanta-settings",1,"1"])", "Not a settings file" },
        { " \r\n\t" + file_text({ { "historyLimit", 500 } }) + "\n ", "" },
        { file_text({ { "historyLimit", 500 } }) + " x", "Not a settings file" },
        { file_text({ { "historyLimit", 500 } }) + "{}", "Not a settings file" },
        { file_text({ { "historyLimit", 99 }, { "copyPasteDelay", 61 } }), "Wrong value: copyPasteDelay" },
    };
    // The streamed message is evaluated only when the expectation fails, so error() is not called
    // there on a successful read.
    for (const auto& c : cases) {
        auto read = deserialize_settings_file(c.text, {});
        if (c.error.empty())
            EXPECT_TRUE(read) << c.text << ": " << read.error().message;
        else
            EXPECT_EQ(read ? "read" : read.error().message, c.error) << c.text;
    }
    // The fourth and fifth elements of the array form must land in the same places as the named
    // members.
    auto array_form = deserialize_settings_file(R"(["corvanta-settings",1,"1",{"historyLimit":500},{"a":1}])", {});
    EXPECT_EQ(array_form->page, (json { { "a", 1 } }));
    EXPECT_EQ(array_form->settings.at(0).value_int, 500);
}

TEST(SettingsFileTest, SettingsMembersAreReadInTableOrder)
{
    // Just one setting is held, which separates the two nulls in the text: the one for
    // autoMaskWordsList clears it, while the one for clipNotesMaxWidth has nothing to clear and is
    // dropped.
    SettingsMap current = { { "autoMaskWordsList", text_setting("autoMaskWordsList", "secret") } };
    auto text = R"({"format":"corvanta-settings","version":1,"appVersion":"1","page":{"x":1},"settings":{
        "isHistoryPanelVisibleOnly": true, "isSavedClipsPanelVisibleOnly": true, "isAppLocked": true,
        "historyLimit": 500, "historyLimit": 700, "autoMaskWordsList": null, "clipNotesMaxWidth": null,
        "historyDetectLanguagesEnabledList": "json,regxp,regxpx", "globalTemplates": "[[\"1\",\"a\",\"b\"]]"}})";
    auto read = deserialize_settings_file(text, current);
    ASSERT_TRUE(read) << read.error().message;
    std::vector<std::string> names;
    for (const auto& setting : read->settings)
        names.push_back(setting.name);
    // The result follows the table although the text starts with the panels. isAppLocked is
    // dropped as it is not carried, and isSplitView comes last, once, even with both panels set to
    // true.
    EXPECT_EQ(names, (std::vector<std::string> { "autoMaskWordsList", "globalTemplates", "historyDetectLanguagesEnabledList",
                         "historyLimit", "isHistoryPanelVisibleOnly", "isSavedClipsPanelVisibleOnly", "isSplitView" }));
    EXPECT_FALSE(read->settings[0].value_text); // null clears a held setting
    // Only the whole word "regxp" is replaced; "regxpx" merely begins with it and stays.
    EXPECT_EQ(read->settings[2].value_text, "json,regex,regxpx");
    EXPECT_EQ(read->settings[3].value_int, 700); // a repeated name keeps its last value
    EXPECT_EQ(read->settings[6].value_bool, false);
    EXPECT_EQ(read->page, (json { { "x", 1 } }));
}

TEST(SettingsFileTest, DetectLanguageListsReadTheOldSpellingAsRegex)
{
    EXPECT_EQ(normalize_detect_languages("regxp"), "regex");
    // The empty item between the two commas is kept, so the list keeps its length and order.
    EXPECT_EQ(normalize_detect_languages("json,regxp,,sql"), "json,regex,,sql");
    EXPECT_EQ(normalize_detect_languages(""), "");
    // Building corrects the spelling as well, so an old stored list leaves with the new word.
    SettingsMap stored = { { "historyDetectLanguagesPrioritizedList", text_setting("historyDetectLanguagesPrioritizedList", "regxp,go") } };
    EXPECT_NE(build_settings_file(stored, nullptr, "1")->find("\"regex,go\""), std::string::npos);
}

TEST(SettingsFileTest, ReadingAFileIsCappedAndChecked)
{
    testing::TempDir dir;
    db::Database database; // not opened: reading a file writes no row
    AppSettings store(database, {});
    auto write = [&](const std::string& name, const std::string& content) {
        testing::write_file(dir / name, content);
        return dir / name;
    };
    auto valid = file_text({ { "historyLimit", 500 } });
    // Trailing spaces are allowed, so padding changes the size without spoiling the content. This
    // file has exactly the largest allowed number of bytes.
    auto exact = write("exact.json", valid + std::string(settings_file_max_bytes - valid.size(), ' '));
    EXPECT_TRUE(read_settings_file(exact, store));
    // The same content with one more space, so its size is the only possible cause of the refusal.
    // The message is the same as for a malformed file.
    auto over = write("over.json", valid + std::string(settings_file_max_bytes + 1 - valid.size(), ' '));
    EXPECT_EQ(read_settings_file(over, store).error().message, "Not a settings file");
    // Offset 5 is the V of the leading "appVersion" key. The byte 0xFF cannot occur in UTF-8, so
    // the file is refused for its encoding while its size is fine.
    auto broken = write("broken.json", file_text({ { "autoMaskWordsList", "x" } }).replace(5, 1, "\xFF"));
    EXPECT_EQ(read_settings_file(broken, store).error().message, "Not a settings file");
    EXPECT_EQ(read_settings_file(dir / "missing.json", store).error().message, "No such file or directory (os error 2)");
}

}
}
