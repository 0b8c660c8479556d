/*
 * Exercises a settings store that answers from an in-memory snapshot while its writes go to the
 * database. Rows are loaded first and handed to the store; a successful write then updates the
 * table and publishes a new snapshot, with memory-only values laid over the stored ones until
 * their name is written. Further tests check that a failed write changes neither side and that
 * concurrent updates are not lost. The last test covers a function that splits the auto-mask text
 * of a settings map into words.
 */
#include "data_folder_fixture.hpp"
#include "services/settings/app_settings.hpp"

#include <atomic>
#include <thread>

using namespace corvanta;
using corvanta::testing::DataFolderFixture;

namespace {

models::Setting text_setting(std::string name, std::string value) { return { std::move(name), std::move(value), std::nullopt, std::nullopt }; }
models::Setting bool_setting(std::string name, bool value) { return { std::move(name), std::nullopt, value, std::nullopt }; }

}

class AppSettingsTest : public DataFolderFixture {
protected:
    // Builds a new store from the rows now in the database, so it knows nothing of values another
    // store holds only in memory.
    std::shared_ptr<settings::AppSettings> load()
    {
        auto rows = settings::load_all_settings(m_database);
        EXPECT_TRUE(rows) << rows.error().message;
        return std::make_shared<settings::AppSettings>(m_database, std::move(*rows));
    }
};

TEST_F(AppSettingsTest, WritesAreStoredAndPublishedWithInMemoryValuesOnTop)
{
    auto store = load();
    EXPECT_EQ(store->settings_snapshot()->size(), 37u);
    auto before = store->settings_snapshot();

    store->set_setting_in_memory(bool_setting("isAppLocked", true));
    models::Setting written[] = { text_setting("userSelectedLanguage", "de"), { "copyPasteDelay", std::nullopt, std::nullopt, 9 } };
    ASSERT_TRUE(store->upsert_setting(written));

    auto after = store->settings_snapshot();
    EXPECT_EQ(before->at("userSelectedLanguage").value_text, ""); // a held snapshot never changes
    EXPECT_EQ(after->at("userSelectedLanguage").value_text, "de");
    EXPECT_EQ(after->at("copyPasteDelay").value_int, 9);
    EXPECT_EQ(after->at("isAppLocked").value_bool, true); // only in memory, still in force
    EXPECT_EQ(count("SELECT count(*) FROM settings WHERE name = 'isAppLocked'"), 0);
    EXPECT_EQ(count("SELECT value_int FROM settings WHERE name = 'copyPasteDelay'"), 9);

    // Writing the name ends the in-memory value.
    models::Setting unlock = bool_setting("isAppLocked", false);
    ASSERT_TRUE(store->upsert_setting(std::span(&unlock, 1)));
    EXPECT_EQ(store->get_setting("isAppLocked")->value_bool, false);
    // Read through a second store, so this false must come from the table.
    EXPECT_EQ(load()->get_setting("isAppLocked")->value_bool, false);
}

TEST_F(AppSettingsTest, AFailedWriteChangesNothing)
{
    auto store = load();
    store->set_setting_in_memory(bool_setting("isAppLocked", true));
    auto before = store->settings_snapshot();
    // The trigger refuses only copyPasteDelay, the second row, and ABORT undoes just the failing
    // statement. Finding no fr afterwards therefore needs a transaction around the whole list.
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.name = 'copyPasteDelay' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    models::Setting written[] = { text_setting("userSelectedLanguage", "fr"), { "copyPasteDelay", std::nullopt, std::nullopt, 1 } };
    auto result = store->upsert_setting(written);
    ASSERT_FALSE(result);
    // Compares the pointers, so even an equal map published anew would fail.
    EXPECT_EQ(store->settings_snapshot(), before);
    EXPECT_EQ(count("SELECT count(*) FROM settings WHERE value_text = 'fr'"), 0); // the first row rolled back too
    EXPECT_TRUE(store->upsert_setting({})); // an empty list touches nothing
}

TEST_F(AppSettingsTest, ConcurrentReadersAndWritersLoseNothing)
{
    auto store = load();
    std::atomic<bool> done { false };
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&] {
            while (!done) {
                auto snapshot = store->settings_snapshot();
                ASSERT_GE(snapshot->size(), 37u);
            }
        });
    // This thread and the next change the same store in different ways; if either built its
    // snapshot from an outdated one, some names checked below would be missing.
    std::thread in_memory([&] {
        for (int i = 0; i < 50; ++i)
            store->set_setting_in_memory(text_setting("memory-" + std::to_string(i), "x"));
    });
    std::thread writer([&] {
        for (int i = 0; i < 20; ++i) {
            auto setting = text_setting("stored-" + std::to_string(i), "y");
            ASSERT_TRUE(store->upsert_setting(std::span(&setting, 1)));
        }
    });
    in_memory.join();
    writer.join();
    // Set only after both writers have ended, so the readers keep polling for as long as anything
    // is being written.
    done = true;
    for (auto& reader : readers)
        reader.join();
    auto snapshot = store->settings_snapshot();
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(snapshot->contains("memory-" + std::to_string(i))) << i;
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(snapshot->contains("stored-" + std::to_string(i))) << i;
}

TEST(AutoMaskWords, OneWordPerLineWhileEnabled)
{
    struct Case {
        std::optional<bool> enabled;
        std::optional<std::string> text;
        std::vector<std::string> words;
    };
    // CRLF and LF both end a line, and the last line break adds no extra word. A blank line
    // between words is kept as an empty word, spaces are kept, and an empty text gives no words.
    // An unset switch counts as off.
    const Case cases[] = {
        { true, "alpha\r\nbeta\n", { "alpha", "beta" } },
        { true, "a\n\nb", { "a", "", "b" } },
        { true, " spaced ", { " spaced " } },
        { true, "", {} },
        { false, "alpha", {} },
        { std::nullopt, "alpha", {} },
        { true, std::nullopt, {} },
    };
    for (const auto& c : cases) {
        settings::SettingsMap map;
        map["isAutoMaskWordsListEnabled"] = { "isAutoMaskWordsListEnabled", std::nullopt, c.enabled, std::nullopt };
        map["autoMaskWordsList"] = { "autoMaskWordsList", c.text, std::nullopt, std::nullopt };
        EXPECT_EQ(settings::get_auto_mask_words(map), c.words) << c.text.value_or("(none)");
    }
}
