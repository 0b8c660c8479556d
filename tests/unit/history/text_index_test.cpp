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

    enum class Way { Plain, WholeIndex, AsDecided };

    static std::vector<std::string> found(schema::HistorySearch search, Way way)
    {
        auto connection = database().connection().value();
        // As the listing decides: short queries and LIKE wildcards go the plain way.
        search.through_text_index = way == Way::WholeIndex && history_service::query_suits_text_index(search.query);
        if (way == Way::AsDecided)
            history_service::narrow_value_search(*connection, search);
        auto rows = db::load_rows(*connection, schema::select_history_with_link_metadata_boxed_stmt(search));
        EXPECT_TRUE(rows) << search.query << ": " << rows.error().message;
        std::vector<std::string> ids;
        for (const auto& row : rows.value_or(std::vector<models::ClipboardHistoryWithLinkMetadata> {}))
            ids.push_back(row.history.history_id);
        return ids;
    }

    static std::vector<std::string> found(const std::string& query, bool through_index, std::int64_t limit = 1000)
    {
        return found({ query, {}, {}, {}, limit }, through_index ? Way::WholeIndex : Way::Plain);
    }

    static void wait_until_ready()
    {
        auto complete = [] { return history_service::history_text_index_complete(*database().connection().value()); };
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
        for (const auto& query : queries) {
            EXPECT_EQ(found(query, true), found(query, false)) << "query: " << query;
            // Two rows: the index's candidates are read until two meet the search.
            schema::HistorySearch first_two { query, {}, {}, {}, 2 };
            EXPECT_EQ(found(first_two, Way::AsDecided), found(first_two, Way::Plain)) << "query: " << query;
        }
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
        auto connection = database().connection().value();
        history_service::prepare_history_text_index(history(), *connection);
    }
    wait_until_ready();
    EXPECT_EQ(count("SELECT count(*) FROM clipboard_history_text"), count("SELECT count(*) FROM clipboard_history"));
    EXPECT_EQ(found("late1199", true), found("late1199", false));
    EXPECT_EQ(found("late1199", true).size(), 11u);
    expect_same_answers();
    exec("INSERT INTO clipboard_history_text (clipboard_history_text) VALUES ('integrity-check')");
}

TEST_F(TextIndex, TheSearchReadsTheIndexOrWalksAndAnswersWhatThePlainWalkDoes)
{
    // Oldest to newest: the 22 entries above, 3,000 "far0" … "far2999", then
    // 2,000 "common0" … "common1999"; the search's matches for "far1" lie
    // 2,000 rows back. Copying an entry again renews its date, so some old
    // rows (low row ids) come first or share a date with newer ones.
    insert_entries("far", 3'000, now_ms() + 1000);
    insert_entries("common", 2'000, now_ms() + 10'000);
    exec("UPDATE clipboard_history SET updated_date = (SELECT max(updated_date) FROM clipboard_history)"
         " WHERE history_id IN ('far170', 'common3', 'h0')");
    exec("UPDATE clipboard_history SET updated_date = (SELECT updated_date FROM clipboard_history WHERE history_id = 'common500')"
         " WHERE history_id IN ('far1', 'far2999')");
    exec("UPDATE clipboard_history SET updated_date = (SELECT updated_date FROM clipboard_history WHERE history_id = 'far1500')"
         " WHERE history_id = 'far10'");
    exec("UPDATE clipboard_history SET is_favorite = 1 WHERE history_id IN ('far7', 'far2500', 'common12')");
    wait_until_ready();
    enum class Read { Walk, AllCandidates, CandidatesFromARow };
    struct Case {
        std::string query;
        std::int64_t limit;
        std::vector<std::string> filters;
        Read read;
    };
    const Case cases[] = {
        { "common1999", 100, {}, Read::AllCandidates },      // one row
        { "common199", 100, {}, Read::AllCandidates },       // 11 rows
        { "common19", 100, {}, Read::CandidatesFromARow },   // 111 rows
        { "common1", 100, {}, Read::CandidatesFromARow },    // 1,111 rows among the newest
        { "far1", 100, {}, Read::CandidatesFromARow },       // 1,111 rows from 2,000 back, three renewed
        { "far1", 300, {}, Read::CandidatesFromARow },
        { "far1", -1, {}, Read::AllCandidates },             // all asked for: fewer than a quarter of the rows
        { "FAR", 100, {}, Read::CandidatesFromARow },        // every far row, in any letter case
        { "far29", 2, {}, Read::CandidatesFromARow },
        { "far", 100, { "starred" }, Read::Walk },           // 3,000 candidates, two meet the search
        { "far2", 100, { "starred" }, Read::AllCandidates }, // 1,111 candidates, one meets it
        { "common", -1, {}, Read::Walk },                    // every candidate wanted: more than a quarter
        { "co", 100, {}, Read::Walk },                       // too short for trigrams
        { "far_1", 100, {}, Read::Walk },                    // a LIKE wildcard
        { "nothing like it", 100, {}, Read::AllCandidates },
        { "hello", 1, {}, Read::CandidatesFromARow },
    };
    auto connection = database().connection().value();
    for (const auto& test : cases) {
        schema::HistorySearch search { test.query, test.filters, {}, {}, test.limit };
        history_service::narrow_value_search(*connection, search);
        Read read = search.rows_below ? Read::CandidatesFromARow : search.through_text_index || search.found_rows ? Read::AllCandidates : Read::Walk;
        EXPECT_EQ(read, test.read) << test.query << " " << test.limit;
        auto plain = found(search, Way::Plain);
        EXPECT_FALSE(plain.empty() && test.query != "nothing like it") << test.query;
        EXPECT_EQ(found(search, Way::AsDecided), plain) << test.query << " " << test.limit;
        auto answered = history_service::find_clipboard_histories_by_value_or_filters(database(), test.query, test.filters, {}, {}, test.limit, {});
        ASSERT_TRUE(answered) << answered.error().message;
        std::vector<std::string> ids;
        for (const auto& row : *answered)
            ids.push_back(row.history.history_id);
        EXPECT_EQ(ids, plain) << test.query << " " << test.limit;
    }
    // The renewed rows come first, before every newer row id.
    EXPECT_EQ(found({ "far1", {}, {}, {}, 3 }, Way::AsDecided), (std::vector<std::string> { "far170", "far1", "far1999" }));
}

}
}
