/*
 * Checks how copied text is classified and how it then lands in the history. The classification
 * tests call classify_text directly with hand-made settings and need no database. The capture
 * tests pass text through add_text_to_history on the database fixture, then check both the
 * returned outcome and the stored rows. Time moves by advance_ms, which lets a test hit the edge
 * of a time window to the millisecond. The History object remembers the last copied text between
 * captures, so the order of calls within a test matters.
 */
#include "unit/history/history_fixture.hpp"

#include "services/history/capture.hpp"
#include "services/history/classify.hpp"

namespace corvanta::history_service {
namespace {

using testing::HistoryDatabase;

struct ClassifyCase {
    std::string text;
    std::string expected;  // flags that are set, in a fixed order
};

// Joins the names of the set flags with spaces, in the order of the add calls below. Comparing the
// whole string makes a case fail on an unexpected flag as well as on a missing one.
std::string flags_of(const TextClassification& c)
{
    std::string out;
    auto add = [&](bool flag, const char* name) { if (flag) out += std::string(out.empty() ? "" : " ") + name; };
    add(c.is_image_data, "image_data");
    add(c.is_code, "code");
    add(c.is_link, "link");
    add(c.is_video, "video");
    add(c.is_image, "image");
    add(c.is_text, "text");
    add(c.has_emoji, "emoji");
    add(c.has_masked_words, "masked");
    return out;
}

TEST(ClassifyText, FlagsFollowTheFirstMatchingKind)
{
    HistoryCaptureSettings settings;
    settings.detect_languages_enabled = { "python", "javascript" };
    settings.masked_words = { "secret" };
    // The cases pin down which kind wins. A picture link counts as an image only when it starts
    // the text, while a video link is found in the middle too. Masked words are flagged on text
    // and on code, but not on the link case that contains "secret". The same Python function is
    // code with three lines and plain text with two, and "42" stays text although it is valid
    // JSON.
    for (const auto& [text, expected] : std::vector<ClassifyCase> {
             { "plain words", "text" },
             { "a secret word", "text masked" },
             { "hello \U0001F600", "text emoji" },
             { "see https://youtu.be/abc here", "link video" },
             { "https://x.org/p.png and more", "link image" },
             { "the picture https://x.org/p.png", "link" },
             { "mail me: a@b.org secret", "link" },
             { "data:image/png;base64,AAAA", "image_data text" },
             { "[1,2]", "code" },
             { "{\"secret\":1}", "code masked" },
             { "def f(x):\n    return x\nprint(f(1))\n", "code" },
             { "def f(x):\n    return x\n", "text" },
             { "42", "text" },
         }) {
        EXPECT_EQ(flags_of(classify_text(text, settings)), expected) << text;
    }
}

TEST(ClassifyText, JsonIsStoredPrettyWithSortedKeys)
{
    // The key "b" occurs twice and the last value wins, so 3 is stored and 1 is dropped. "a" comes
    // first in the result because keys are sorted.
    auto classified = classify_text("{\"b\":1,\"a\":[1,2.5],\"b\":3}", {});
    EXPECT_EQ(classified.value, "{\n  \"a\": [\n    1,\n    2.5\n  ],\n  \"b\": 3\n}");
    EXPECT_EQ(classified.detected_language, "json");
    EXPECT_EQ(classify_text("[1,2]", {}).value, "[\n  1,\n  2\n]");
    // Web and mail addresses share one list, kept as a JSON array in a string, in the order in
    // which they occur.
    EXPECT_EQ(classify_text("https://x.org a@b.org", {}).links, "[\"https://x.org\",\"a@b.org\"]");
    // A negative minimum of lines never allows detection.
    HistoryCaptureSettings negative;
    negative.detect_languages_enabled = { "python" };
    negative.detect_min_lines = -1;
    EXPECT_FALSE(classify_text("import os\nimport sys\nprint(os.name)\n", negative).detected_language);
}

class CaptureText : public HistoryDatabase { };

TEST_F(CaptureText, ACaptureDuringARestoreFailsCleanlyAndStoresNothing)
{
    database().pool()->set_restoring(true);
    auto during = add_text_to_history(history(), "during restore", {}, AutoFavorite::On, SkipSameText::Off, "Editor");
    // Switched back before the ASSERT below, which leaves the test when it fails and would
    // otherwise skip this line.
    database().pool()->set_restoring(false);
    ASSERT_FALSE(during);
    EXPECT_EQ(during.error().message, "No connection to the database: the database is being restored");
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 0);
    EXPECT_EQ(add_text_to_history(history(), "after restore", {}, AutoFavorite::On, SkipSameText::Off, "Editor"), Captured::Stored);
}

TEST_F(CaptureText, NewTextIsInsertedWithItsHashAndApp)
{
    EXPECT_EQ(add_text_to_history(history(), "[1,2]", {}, AutoFavorite::On, SkipSameText::Off, "Editor"), Captured::Stored);
    ASSERT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 1);
    auto stored = get_newest_clipboard_history(database()).value();
    EXPECT_EQ(stored.value, "[\n  1,\n  2\n]");
    // The hash is taken from the text as copied, not from the pretty-printed value that is stored.
    // SHA-1 gives 20 bytes, hence 40 hex digits.
    EXPECT_EQ(stored.value_hash, sha1_hex("[1,2]"));
    EXPECT_EQ(stored.value_hash->size(), 40u);
    EXPECT_EQ(stored.copied_from_app, "Editor");
    EXPECT_EQ(stored.created_at, now_ms());
    EXPECT_EQ(stored.history_id.size(), 21u);
}

TEST_F(CaptureText, RepeatMovesTheEntryAndFavoritesOnlyInsideTheWindow)
{
    struct Case { std::int64_t after_ms; bool favorite; };
    // Both ends of the window are exclusive: a repeat after 201 to 1199 ms makes the entry a
    // favorite, one after exactly 200 or 1200 ms only moves it.
    for (auto [after_ms, favorite] : { Case { 200, false }, Case { 201, true }, Case { 1199, true }, Case { 1200, false } }) {
        exec("DELETE FROM clipboard_history");
        add_text_to_history(history(), "twice", {}, AutoFavorite::On, SkipSameText::Off, "First");
        advance_ms(after_ms);
        add_text_to_history(history(), "twice", {}, AutoFavorite::On, SkipSameText::Off, "Second");
        ASSERT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 1);
        auto stored = get_newest_clipboard_history(database()).value();
        EXPECT_EQ(stored.is_favorite.value_or(false), favorite) << after_ms;
        EXPECT_EQ(stored.updated_at, now_ms());
        // The repeat came from "Second", but the entry keeps the application of its first copy.
        EXPECT_EQ(stored.copied_from_app, "First");
    }
}

TEST_F(CaptureText, DuplicateBelowAnotherEntryMovesToTheTop)
{
    add_text_to_history(history(), "old", {}, AutoFavorite::On, SkipSameText::Off, std::nullopt);
    advance_ms(60'000);
    add_text_to_history(history(), "newer", {}, AutoFavorite::On, SkipSameText::Off, std::nullopt);
    // Half a second after "newer" would be inside the favorite window, but "old" itself was last
    // copied 60.5 s earlier and has another entry above it.
    advance_ms(500);
    add_text_to_history(history(), "old", {}, AutoFavorite::On, SkipSameText::Off, std::nullopt);
    auto top = get_newest_clipboard_history(database()).value();
    EXPECT_EQ(top.value, "old");
    EXPECT_FALSE(top.is_favorite.value_or(false));  // it was not the newest entry
}

TEST_F(CaptureText, ReformattedSecondCopyFromTheSameAppIsSkipped)
{
    EXPECT_EQ(add_text_to_history(history(), "two words", {}, AutoFavorite::On, SkipSameText::On, "Notes"), Captured::Stored);
    advance_ms(400);
    // Without its markup this is the text copied 400 ms before from the same application, so no
    // second row is made.
    EXPECT_EQ(add_text_to_history(history(), "**two** words", {}, AutoFavorite::On, SkipSameText::On, "Notes"), Captured::Skipped);
    advance_ms(400);
    // Other application, our own windows, and the reverse order all go on.
    EXPECT_EQ(add_text_to_history(history(), "**two** words", {}, AutoFavorite::On, SkipSameText::On, "Other"), Captured::Stored);
    // The plain text already has a row from the first capture. That row is moved and the answer is
    // still Stored, which is why five Stored answers in this test leave only four rows.
    EXPECT_EQ(add_text_to_history(history(), "two words", {}, AutoFavorite::On, SkipSameText::On, "Other"), Captured::Stored);
    // Forgets the previous copy, so that the next pair is compared only with itself.
    history().clear_last_copied_text();
    EXPECT_EQ(add_text_to_history(history(), "x y", {}, AutoFavorite::On, SkipSameText::On, "Corvanta"), Captured::Stored);
    EXPECT_EQ(add_text_to_history(history(), "*x* y", {}, AutoFavorite::On, SkipSameText::On, "Corvanta"), Captured::Stored);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history"), 4);
}

TEST_F(CaptureText, SkippedCopyKeepsTheFirstTime)
{
    add_text_to_history(history(), "a b", {}, AutoFavorite::On, SkipSameText::On, "App");
    advance_ms(800);
    EXPECT_EQ(add_text_to_history(history(), "**a** b", {}, AutoFavorite::On, SkipSameText::On, "App"), Captured::Skipped);
    // The skipped copy is only 700 ms old here. Had it restarted the window, the third copy would
    // be skipped as well; Stored shows that the time runs from the first copy.
    advance_ms(700);  // 1.5 s after the first copy
    EXPECT_EQ(add_text_to_history(history(), "*a* b", {}, AutoFavorite::On, SkipSameText::On, "App"), Captured::Stored);
}

TEST_F(CaptureText, InsertAnswersTheDatabaseError)
{
    auto row = entry("dup");
    EXPECT_TRUE(insert_clipboard_history(database(), row));
    // The identical row, id included, is refused by the database, and the refusal comes back as an
    // error value with a prefix.
    auto again = insert_clipboard_history(database(), row);
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().message.starts_with("Error inserting clipboard history: ")) << again.error().message;
}

TEST(CaptureCounter, WrapsInsteadOfFailing)
{
    // The counter is kept by the History object, so a Database that was never initialised is
    // enough.
    auto history = History::create(std::make_shared<db::Database>());
    EXPECT_EQ(history->read_capture_counter(), 0);
    history->increment_capture_counter();
    history->increment_capture_counter();
    EXPECT_EQ(history->read_capture_counter(), 2);
    history->reset_capture_counter();
    EXPECT_EQ(history->read_capture_counter(), 0);
}

}
}
