/*
 * Checks what the history lists hand out. The PrepareRow tests pass rows built in memory through
 * prepare_history_row_for_list and look at previews, masking and thumbnails, with no database. The
 * Listing tests insert rows through the fixture and read them back by page, id, date range and
 * search. Lists come newest first, so tests that check the order give their rows different times.
 */
#include "unit/history/history_fixture.hpp"

#include "services/history/listing.hpp"
#include "services/text/unicode.hpp"

namespace corvanta::history_service {
namespace {

using testing::HistoryDatabase;

ClipboardHistory with_value(std::string value)
{
    ClipboardHistory row;
    row.history_id = "x";
    row.value = std::move(value);
    return row;
}

TEST(PrepareRow, PreviewCountsCharactersAndLines)
{
    // lines and chars are the expected counts of what the preview leaves out; nullopt means the
    // field stays unset.
    struct Case { std::string value; bool image_data; std::optional<int> lines, chars; };
    std::string e_acute = "\u00e9";
    // The letter takes two bytes in UTF-8, so 161 of them make 322 bytes but only one character
    // over the limit of 160.
    std::string two_byte_161;
    for (int i = 0; i < 161; ++i)
        two_byte_161 += e_acute;
    // 160 characters fit exactly, so nothing is reported; 200 leave 40. The third value has 170
    // characters over two lines and reports one more line instead of 10 characters. Image data
    // gets neither count, whatever its length.
    for (const auto& c : std::vector<Case> {
             { std::string(160, 'a'), false, std::nullopt, std::nullopt },
             { std::string(200, 'a'), false, std::nullopt, 40 },
             { std::string(165, 'a') + "\n" + std::string(4, 'b'), false, 1, std::nullopt },
             { std::string(200, 'a'), true, std::nullopt, std::nullopt },
             { two_byte_161, false, std::nullopt, 1 },
         }) {
        auto row = with_value(c.value);
        row.is_image_data = c.image_data;
        auto prepared = prepare_history_row_for_list(row, std::nullopt, {}).history;
        EXPECT_EQ(prepared.value_more_preview_lines, c.lines);
        EXPECT_EQ(prepared.value_more_preview_chars, c.chars);
        // The preview is cut at 160 characters, not bytes, so a two-byte letter is never split.
        // This holds for image data as well.
        EXPECT_EQ(text::char_count(*prepared.value_preview), std::min<std::size_t>(text::char_count(c.value), 160));
    }
}

TEST(PrepareRow, MasksEntriesAndListedWords)
{
    auto masked = with_value("abcd ef ghijk");
    masked.is_masked = true;
    // Each word is masked by itself: the longer ones keep their first and last letters, while the
    // two-letter "ef" keeps only the first.
    EXPECT_EQ(prepare_history_row_for_list(masked, std::nullopt, {}).history.value, "a\u2022\u2022d e\u2022 g\u2022\u2022\u2022k");

    auto listed = with_value("HELLO and hello, a.b but axb");
    listed.has_masked_words = true;
    // Matching ignores case, and the result takes the spelling of the list, so HELLO and hello
    // both become a masked "Hello". The dot is matched literally, so "axb" stays, and the empty
    // word in the list matches nothing.
    auto prepared = prepare_history_row_for_list(listed, std::nullopt, { "", "Hello", "a.b" }).history;
    EXPECT_EQ(prepared.value, "H\u2022\u2022\u2022o and H\u2022\u2022\u2022o, a\u2022b but axb");
    EXPECT_EQ(prepared.has_masked_words, true);

    // The flag is cleared in the prepared row when none of the listed words occurs in the value.
    auto absent = with_value("nothing here");
    absent.has_masked_words = true;
    EXPECT_EQ(prepare_history_row_for_list(absent, std::nullopt, { "Hello" }).history.has_masked_words, false);
    // Without the flag a listed word is left readable.
    auto flag_off = with_value("hello");
    EXPECT_EQ(prepare_history_row_for_list(flag_off, std::nullopt, { "hello" }).history.value, "hello");
}

TEST(PrepareRow, ThumbnailBecomesADataUrlOnlyForImages)
{
    auto image = with_value("");
    // with_value("") stores an empty string; the reset makes the value absent, which is why no
    // preview is expected below.
    image.value.reset();
    image.is_image = true;
    image.image_data_low_res = std::vector<std::uint8_t> { 1, 2 };
    auto prepared = prepare_history_row_for_list(image, std::nullopt, {}).history;
    // The bytes 1 and 2 encode to "AQI", without the "=" that padded base64 would add. The raw
    // bytes are then dropped from the row.
    EXPECT_EQ(prepared.image_data_url, "data:image/png;base64,AQI");
    EXPECT_FALSE(prepared.image_data_low_res);
    EXPECT_FALSE(prepared.value_preview);
    auto text = with_value("t");
    // A row that is not an image keeps its raw bytes.
    text.image_data_low_res = std::vector<std::uint8_t> { 1 };
    EXPECT_TRUE(prepare_history_row_for_list(text, std::nullopt, {}).history.image_data_low_res);
}

class Listing : public HistoryDatabase {
protected:
    void add_entries(int count, std::int64_t start = 1'700'000'000'000)
    {
        insert_entries("e", count, start);
    }
};

TEST_F(Listing, PagesNewestFirst)
{
    add_entries(150);
    auto first = get_clipboard_history(history(), std::nullopt, std::nullopt, {}).value();
    ASSERT_EQ(first.size(), 100u);
    EXPECT_EQ(first.front().history.history_id, "e149");
    // Skipping 100 of the 150 leaves 50. A limit of -1 means no limit, and an offset past the end
    // gives an empty list, not an error.
    EXPECT_EQ(get_clipboard_history(history(), std::nullopt, 100, {})->size(), 50u);
    EXPECT_EQ(get_clipboard_history(history(), -1, 0, {})->size(), 150u);
    EXPECT_TRUE(get_clipboard_history(history(), 10, 500, {})->empty());
    EXPECT_EQ(get_recent_clipboard_histories(database(), 3)->front().history_id, "e149");
    EXPECT_EQ(count_clipboard_histories(database()).value(), 150);
}

TEST_F(Listing, PinnedListStopsAtTwenty)
{
    // The clock does not move, so all 25 entries have the same time and only the cap of 20 is
    // tested.
    for (int index = 0; index < 25; ++index) {
        auto row = entry("p" + std::to_string(index));
        row.is_pinned = true;
        insert(row);
    }
    EXPECT_EQ(get_clipboard_history_pinned(database(), {})->size(), 20u);
}

TEST_F(Listing, LookupsResolveImagePathsOnlyWhenAsked)
{
    auto row = entry("img");
    row.image_path_full_res = "{{base_folder}}/clipboard-images/img/img.png";
    insert(row);
    auto resolved = get_clipboard_history_by_id(database(), "img").value();
    EXPECT_EQ(resolved.image_path_full_res, (storage::get_data_dir() / "clipboard-images/img/img.png").string());
    // This lookup returns the path as stored, with its placeholder, where the other one puts in
    // the real data folder. They also differ on an unknown id: this one gives an error with a
    // message.
    EXPECT_EQ(find_clipboard_history_by_id(database(), "img")->image_path_full_res, row.image_path_full_res);
    EXPECT_FALSE(get_clipboard_history_by_id(database(), "none"));
    EXPECT_EQ(find_clipboard_history_by_id(database(), "none").error().message, "Record not found");
}

TEST_F(Listing, SourceAppsAndDateRange)
{
    auto a = entry("a", 1'700'000'000'000);
    a.copied_from_app = "Editor";
    insert(a);
    insert(entry("b", 1'700'000'010'000));
    insert(entry("c", 1'700'000'020'000));
    auto apps = get_history_items_source_apps(database()).value();
    // "b" and "c" have no source app, and that absence is listed once beside "Editor".
    EXPECT_EQ(apps.size(), 2u);
    EXPECT_NE(std::find(apps.begin(), apps.end(), std::nullopt), apps.end());
    // Both ends of the range are included: "a" lies exactly on the start and "b" on the end, while
    // "c" is ten seconds later.
    auto range = get_clipboard_histories_within_date_range(database(), to_date_time(1'700'000'000'000), to_date_time(1'700'000'010'000)).value();
    EXPECT_EQ(range.size(), 2u);
}

TEST_F(Listing, SearchCombinesFiltersAsDocumented)
{
    auto add = [&](std::string id, std::string value, auto&& set) {
        auto row = entry(id);
        // Moves the clock after each entry, so the results come in the reverse order of these
        // calls.
        advance_ms(1);
        row.value = std::move(value);
        // entry marks its rows as text; this clears the mark so that each call sets just the kinds
        // it wants.
        row.is_text = false;
        set(row);
        insert(row);
    };
    add("text", "plain 42% text", [](auto& r) { r.is_text = true; });
    add("star", "starred text", [](auto& r) { r.is_text = true; r.is_favorite = true; });
    add("img", "", [](auto& r) { r.is_image = true; });
    add("mp3", "https://x.org/Song.MP3", [](auto& r) { r.is_link = true; });
    add("code", "fn main", [](auto& r) { r.is_code = true; r.detected_language = "Rust"; r.copied_from_app = "Editor"; });
    add("secret", "hidden words", [](auto& r) { r.is_text = true; r.is_masked = true; });
    struct Case { std::string query; std::vector<std::string> filters, codes, apps; std::vector<std::string> ids; };
    // Text and image together widen the result, while starred narrows it; all three together match
    // nothing. Filter names must be exact, so "Text" and " text" are ignored and all six rows
    // return. Audio is recognised by the link's ending in any letter case. The query ignores case,
    // and its underscore stands for any one character, so "p_ain" finds "plain". The language is
    // case-sensitive, and code and app filters must both match.
    for (const auto& c : std::vector<Case> {
             { "", {}, {}, {}, { "secret", "code", "mp3", "img", "star", "text" } },
             { "", { "text", "image" }, {}, {}, { "secret", "img", "star", "text" } },
             { "", { "text", "image", "starred" }, {}, {}, {} },
             { "", { "starred", "text" }, {}, {}, { "star" } },
             { "", { "audio" }, {}, {}, { "mp3" } },
             { "", { "audio", "code" }, {}, {}, { "code", "mp3" } },
             { "", { "Text", " text" }, {}, {}, { "secret", "code", "mp3", "img", "star", "text" } },
             { "TEXT", { "text" }, {}, {}, { "star", "text" } },
             { "42%", {}, {}, {}, { "text" } },
             { "p_ain", {}, {}, {}, { "text" } },
             { "", {}, { "rust" }, {}, {} },
             { "", {}, { "Rust" }, { "Editor" }, { "code" } },
         }) {
        auto found = find_clipboard_histories_by_value_or_filters(database(), c.query, c.filters, c.codes, c.apps, 100, {}).value();
        std::vector<std::string> ids;
        for (auto& row : found)
            ids.push_back(row.history.history_id);
        EXPECT_EQ(ids, c.ids) << c.query << " " << c.filters.size();
    }
    auto masked = find_clipboard_histories_by_value_or_filters(database(), "hidden", {}, {}, {}, 100, {}).value();
    // The search runs on the stored text, so "hidden" finds the entry, and masking is applied only
    // to the row handed out.
    EXPECT_EQ(masked.front().history.value, "h\u2022\u2022\u2022\u2022n w\u2022\u2022\u2022s");
}

}
}
