/*
 * Checks text lookup by language and key, and the reader that turns the YAML source into one table
 * per language. The lookup tests go through a Translator: a language code is set, then keys are
 * translated, with English for codes that have no table and a fixed sentence for unknown keys. The
 * reader tests feed YAML text to load_translations_from and inspect its tables or its error. The
 * two sides meet where the built-in texts are compared with the file they were made from.
 */
#include "services/settings/translations.hpp"
#include "services/settings/texts_build/translations_reader.hpp"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <thread>

namespace corvanta::translations {
namespace {

class TranslationsTest : public ::testing::Test {
protected:
    // A new one for each test, so a language set in one test does not carry over to the next. The
    // first test relies on the language it starts with being English.
    Translator translator;
};

TEST_F(TranslationsTest, ConcurrentFirstLookupsAgree)
{
    std::vector<std::thread> threads;
    // Sized before the threads start: each thread writes only its own element, so no lock is
    // needed, and the vector must not grow meanwhile. The joins come before the reads.
    std::vector<std::string> seen(8);
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = translator.translate("quit"); });
    for (auto& thread : threads)
        thread.join();
    for (const auto& text : seen)
        EXPECT_EQ(text, "Quit");
}

TEST_F(TranslationsTest, LanguageCodesSelectTheirTableExactly)
{
    struct Case {
        const char* code;
        const char* title;
    };
    // Codes match whole and with their case: "de" finds the German title, while "DE" and "de-DE"
    // fall back to the English one.
    const Case cases[] = {
        { "ptBR", "Corvanta Colagem Rápida" }, { "fr", "Collage rapide Corvanta" }, { "ja", "Corvanta クイックペースト" },
        { "zhTW", "Corvanta 快速貼上" }, { "de", "Corvanta Schnelleinfügen" }, { "DE", "Corvanta Quick Paste" },
        { "de-DE", "Corvanta Quick Paste" }, { "es", "Corvanta Quick Paste" }, { "pt-BR", "Corvanta Quick Paste" },
        { "", "Corvanta Quick Paste" }, { "EN", "Corvanta Quick Paste" },
    };
    for (const auto& c : cases) {
        translator.set_language(c.code);
        EXPECT_EQ(translator.translate("quick_paste_title"), c.title) << c.code;
        // The code is kept as it was given, even when the texts come from the English fallback.
        EXPECT_EQ(translator.language(), c.code);
    }
}

TEST_F(TranslationsTest, MissingKeysNameTheKey)
{
    for (const char* code : { "en", "uk", "zhCN" }) {
        translator.set_language(code);
        EXPECT_EQ(translator.translate("no_such_key"), "Translation for 'no_such_key' not found.");
        EXPECT_EQ(translator.translate(""), "Translation for '' not found.");
    }
}

// The table the build made holds exactly what translations.yaml says, and
// every language has every English text, with the product's name kept.
TEST_F(TranslationsTest, BuiltInTableIsCompleteAndAsItsFile)
{
    // If the file can't be opened, the text stays empty and the reader answers with an error, so
    // the test stops at the assertion below instead of comparing empty tables.
    std::ifstream file(CORVANTA_TRANSLATIONS_FILE);
    std::stringstream text;
    text << file.rdbuf();
    auto read = load_translations_from(text.str());
    ASSERT_TRUE(read) << read.error().message;
    for (std::size_t i = 0; i < language_codes.size(); ++i) {
        std::unordered_map<std::string, std::string> built;
        // emplace reports false for a key that is already there. Without this check a key built in
        // twice would vanish in the map and the comparison could still pass.
        for (const auto& entry : builtin_texts(i))
            EXPECT_TRUE(built.emplace(entry.key, entry.text).second) << language_codes[i] << " " << entry.key;
        EXPECT_EQ(built, read->tables[i]) << language_codes[i];
    }
    const auto& english = read->tables[0];
    EXPECT_EQ(english.size(), 17u);
    for (std::size_t i = 0; i < language_codes.size(); ++i) {
        const auto& language = read->tables[i];
        // The same size as English, together with the check below that each English key is
        // present, also rules out extra keys in a language.
        EXPECT_EQ(language.size(), 17u) << language_codes[i];
        for (const auto& [key, text] : english) {
            ASSERT_TRUE(language.contains(key)) << language_codes[i] << " " << key;
            if (text.find("Corvanta") != std::string::npos)
                EXPECT_NE(language.at(key).find("Corvanta"), std::string::npos) << language_codes[i] << " " << key;
        }
        EXPECT_NE(language.at("quick_paste_copied_only").find("⌘V"), std::string::npos) << language_codes[i];
    }
    translator.set_language("uk");
    EXPECT_EQ(translator.translate("quick_paste_title"), "Corvanta Швидка Вставка");
}

TEST_F(TranslationsTest, TableReadingRules)
{
    EXPECT_EQ(load_translations_from("").error().message, "missing field `en`");
    EXPECT_EQ(load_translations_from("en: {}\nen: {}").error().message, "duplicate field `en`");
    EXPECT_EQ(load_translations_from("- a").error().message, "invalid type: expected struct Translations");
    // An unknown field is skipped whatever its value, and a language with nothing after its colon
    // reads as an empty table.
    std::string all = "xx: [1]\n";
    for (auto code : language_codes)
        all += std::string(code) + ":\n";
    auto empty = load_translations_from(all + "en:\n");
    EXPECT_FALSE(empty); // "en" twice
    // Replaces the four characters of the first "en:\n" with a filled table. Plain scalars keep
    // their text, so true becomes "true", and a key repeated inside a table takes its last value:
    // a is 123 first, then "x". A repeated language is an error instead.
    auto plain = load_translations_from(all.replace(all.find("en:\n"), 4, "en: {a: 123, b: true, a: 'x'}\n"));
    ASSERT_TRUE(plain) << plain.error().message;
    EXPECT_EQ(plain->tables[0].at("b"), "true");
    EXPECT_EQ(plain->tables[0].at("a"), "x");
    EXPECT_TRUE(plain->tables[13].empty());
}

TEST_F(TranslationsTest, ReportOfMissingKeysIsRefused)
{
    EXPECT_EQ(update_translation_keys({}).error().message, "This command is only available in debug mode");
}

}
}
