// The value search narrowed through the trigram index answers exactly what
// the plain search answers, and a database made without the index gets it
// filled and kept in step.
#include "unit/history/history_fixture.hpp"

#include "services/history/text_index.hpp"
#include "services/history/listing.hpp"

#include <thread>

namespace corvanta::testing {
namespace {

class TextIndex : public HistoryDatabase {
protected:
    void SetUp() override
    {
        HistoryDatabase::SetUp();
        const std::string values[] = { "Hello World", "hello world again", "HELLO there", "HÉLLO wörld", "école ÉCOLE Ecole",
            "100% sure", "100 percent", "a_b c", "axb c", "emoji 😀😀 smile", "😀", "ab", "x", std::string(2048, 'q') + "tail",
            "path/to/file.txt", "Straße STRASSE", "İstanbul istanbul", "tab\there", "line\nbreak", "say \"hi\" now",
            "\xff\xfe broken \xc3 text", std::string("nul\0inside", 11) };
        int index = 0;
        // Three entries share each time, so the order within one time shows.
        for (const auto& value : values) {
            auto row = entry("h" + std::to_string(index), now_ms() + index / 3);
            row.value = value;
            insert(row);
            ++index;
        }
    }

    std::vector<std::string> found(const std::string& query, bool through_index, std::int64_t limit = 1000)
    {
        auto connection = db::get_db_connection().value();
        schema::HistorySearch search { query, {}, {}, {}, limit };
        // As the listing decides: short queries and LIKE wildcards go the plain way.
        search.through_text_index = through_index && history_service::query_suits_text_index(query);
        auto rows = db::load_rows(*connection, schema::select_history_with_link_metadata_boxed_stmt(search));
        EXPECT_TRUE(rows) << query << ": " << rows.error().message;
        std::vector<std::string> ids;
        for (const auto& row : rows.value_or(std::vector<models::ClipboardHistoryWithLinkMetadata> {}))
            ids.push_back(row.history.history_id);
        return ids;
    }

    static void wait_until_ready()
    {
        auto complete = [] { return history_service::history_text_index_complete(*db::get_db_connection().value()); };
        for (int wait = 0; wait < 400 && !complete(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        ASSERT_TRUE(complete());
    }

    void expect_same_answers()
    {
        const std::string queries[] = { "hello", "HELLO", "héllo", "HÉLLO", "wörld", "WÖRLD", "école", "ÉCOLE", "ecole", "100%",
            "% s", "a_b", "_b c", "😀", "😀😀", "smile", "ab", "x", "q", std::string(2048, 'q'), "qqqtail", "file.txt",
            "straße", "STRASSE", "istanbul", "İst", "tab\th", "line\nb", "\"hi\"", "say \"", "\"\"\"", "broken",
            std::string("l\0in", 4), "nothing like it", "" };
        for (const auto& query : queries)
            EXPECT_EQ(found(query, true), found(query, false)) << "query: " << query;
    }
};

TEST_F(TextIndex, NarrowedSearchAnswersExactlyWhatThePlainOneDoes)
{
    expect_same_answers();
    exec("UPDATE clipboard_history SET value = 'now about cats' WHERE history_id = 'h0'");
    exec("DELETE FROM clipboard_history WHERE history_id = 'h1'");
    expect_same_answers();
    EXPECT_EQ(found("cats", true), std::vector<std::string> { "h0" });
    EXPECT_TRUE(history_service::query_suits_text_index("abc"));
    EXPECT_TRUE(history_service::query_suits_text_index("😀😀😀"));
    EXPECT_FALSE(history_service::query_suits_text_index("ab"));
    EXPECT_FALSE(history_service::query_suits_text_index("a%bc"));
    EXPECT_FALSE(history_service::query_suits_text_index("a_bc"));
    EXPECT_FALSE(history_service::query_suits_text_index(std::string("abc\0def", 7)));
}

TEST_F(TextIndex, ADatabaseWithoutTheIndexGetsItFilled)
{
    exec("DROP TABLE clipboard_history_text; DROP TABLE clipboard_history_text_state;"
         "DROP TRIGGER clipboard_history_text_insert; DROP TRIGGER clipboard_history_text_delete; DROP TRIGGER clipboard_history_text_update;");
    insert_entries("late", 12'000, now_ms() + 1000);
    {
        auto connection = db::get_db_connection().value();
        history_service::prepare_history_text_index(history(), *connection);
    }
    wait_until_ready();
    EXPECT_EQ(count("SELECT count(*) FROM clipboard_history_text"), count("SELECT count(*) FROM clipboard_history"));
    EXPECT_EQ(found("late1199", true), found("late1199", false));
    EXPECT_EQ(found("late1199", true).size(), 11u);
    expect_same_answers();
    exec("INSERT INTO clipboard_history_text (clipboard_history_text) VALUES ('integrity-check')");
}

TEST_F(TextIndex, OnlyASelectiveQueryIsNarrowed)
{
    // 2,000 entries "common0" … "common1999" over the 22 above; one page
    // is then 100 rows, and the index pays once a query matches fewer rows
    // than about sqrt(100 * 2,022 / 6) = 183.
    insert_entries("common", 2'000, now_ms() + 1000);
    wait_until_ready();
    struct Case {
        std::string query;
        std::int64_t limit;
        bool narrowed;
    };
    const Case cases[] = {
        { "common1999", 100, true },   // one row
        { "common19", 100, true },     // 111 rows
        { "common1", 100, false },     // 1,111 rows: the walk finds 100 of them soon
        { "common1", -1, false },      // all rows asked for: up to about 825 candidates pay
        { "common19", -1, true },
        { "COMMON", 300, false },      // every new row, in any letter case
        { "co", 100, false },          // too short for trigrams
        { "nothing like it", 100, true },
    };
    auto connection = db::get_db_connection().value();
    for (const auto& test : cases) {
        EXPECT_EQ(history_service::text_index_narrows(*connection, test.query, test.limit), test.narrowed) << test.query << " " << test.limit;
        auto answered = history_service::find_clipboard_histories_by_value_or_filters(test.query, {}, {}, {}, test.limit, {});
        ASSERT_TRUE(answered) << answered.error().message;
        std::vector<std::string> ids;
        for (const auto& row : *answered)
            ids.push_back(row.history.history_id);
        EXPECT_EQ(ids, found(test.query, false, test.limit)) << test.query;
    }
}

}
}
