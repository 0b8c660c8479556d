/*
 * Applies JSONPath expressions to one fixed store document and compares the printed result or the
 * error message. The table covers child and recursive steps, indexes, slices, filter predicates
 * and length(), along with the rules for printing none, one or several matches. A last test
 * separates the two failure prefixes, one for input that is not JSON and one for a bad expression.
 */
#include <gtest/gtest.h>

#include "services/requests/response_filters.hpp"

namespace corvanta::requests {
namespace {

// The books differ so that each predicate splits them: two have an isbn, one is not fiction, and
// the tags hold two, one, no and one items. "empty", "one" and "gone" supply no match, a single
// match and a null.
constexpr const char* kStore = R"({
  "store": {
    "book": [
      {"category": "reference", "author": "Nigel Rees", "title": "Sayings", "price": 8.95, "tags": ["a", "b"]},
      {"category": "fiction", "author": "Evelyn Waugh", "title": "Sword", "price": 12.99, "tags": ["b"]},
      {"category": "fiction", "author": "Herman Melville", "title": "Moby Dick", "isbn": "0-553", "price": 8.99, "tags": []},
      {"category": "fiction", "author": "J. R. R. Tolkien", "title": "Rings", "isbn": "0-395", "price": 22.99, "tags": ["c"]}
    ],
    "bicycle": {"color": "red", "price": 19.95},
    "empty": [],
    "one": [{"id": 7}],
    "gone": null
  }
})";

struct JsonPathCase {
    const char* expression;
    const char* expected;
};

class JsonPathTable : public ::testing::TestWithParam<JsonPathCase> {};

TEST_P(JsonPathTable, GivesTheFilterText)
{
    const auto& c = GetParam();
    auto result = apply_json_path_filter(kStore, c.expression);
    EXPECT_EQ(result ? *result : result.error().message, c.expected) << c.expression;
}

// Expected when a valid expression selects nothing, whether from an absent key or an empty array.
// A null that is present counts as a match and prints as null.
constexpr const char* kNone = "No value found at the specified path for JsonPath filter";

// One match prints bare and several print as an array, even under a wildcard: one[*].id gives 7,
// not [7]. Strings keep their JSON quotes. The slice 1:3 takes indexes 1 and 2, and ::-2 walks
// back from the last of four books, taking 3 and then 1, hence Rings before Sword. Moby Dick's
// empty tags satisfy both noneOf and subsetOf, as no tag breaks either rule.
INSTANTIATE_TEST_SUITE_P(
    Expressions, JsonPathTable,
    ::testing::Values(
        JsonPathCase{"$.store.bicycle.color", R"("red")"},
        JsonPathCase{"$['store'][\"bicycle\"].price", "19.95"},
        JsonPathCase{"$.store.bicycle", R"({"color":"red","price":19.95})"},
        JsonPathCase{"$.store.book[*].author", R"(["Nigel Rees","Evelyn Waugh","Herman Melville","J. R. R. Tolkien"])"},
        JsonPathCase{"$..isbn", R"(["0-553","0-395"])"},
        JsonPathCase{"$.store.book[-1].title", R"("Rings")"},
        JsonPathCase{"$.store.book[0,2].title", R"(["Sayings","Moby Dick"])"},
        JsonPathCase{"$.store.book[1:3].title", R"(["Sword","Moby Dick"])"},
        JsonPathCase{"$.store.book[::-2].title", R"(["Rings","Sword"])"},
        JsonPathCase{"$.store.book[?(@.price < 10)].title", R"(["Sayings","Moby Dick"])"},
        JsonPathCase{"$.store.book[?(@.isbn)].title", R"(["Moby Dick","Rings"])"},
        JsonPathCase{"$.store.book[?(!@.isbn)].title", R"(["Sayings","Sword"])"},
        JsonPathCase{"$.store.book[?(@.category == 'fiction' && @.price > 20)].title", R"("Rings")"},
        JsonPathCase{"$.store.book[?(@.price > 20 || @.price < 9)].title", R"(["Sayings","Moby Dick","Rings"])"},
        JsonPathCase{"$.store.book[?(@.author ~= '^H.*')].title", R"("Moby Dick")"},
        JsonPathCase{"$.store.book[?(@.title in ['Sword', 'Rings'])].price", "[12.99,22.99]"},
        JsonPathCase{"$.store.book[?(@.category nin ['fiction'])].title", R"("Sayings")"},
        JsonPathCase{"$.store.book[?(@.tags size 2)].title", R"("Sayings")"},
        JsonPathCase{"$.store.book[?(@.tags anyOf ['c', 'x'])].title", R"("Rings")"},
        JsonPathCase{"$.store.book[?(@.tags noneOf ['a', 'c'])].title", R"(["Sword","Moby Dick"])"},
        JsonPathCase{"$.store.book[?(@.tags subsetOf ['a', 'b'])].title", R"(["Sayings","Sword","Moby Dick"])"},
        JsonPathCase{"$.store.book[?(@.tags.length() > 1)].title", R"("Sayings")"},
        JsonPathCase{"$.store.book.length()", "4"},
        JsonPathCase{"$.store.one[*].id", "7"},
        JsonPathCase{"$.store.empty[*].id", kNone},
        JsonPathCase{"$.store.nope", kNone},
        JsonPathCase{"$.store.gone", "null"}));

TEST(JsonPath, ReportsBadInputAndBadExpressions)
{
    auto not_json = apply_json_path_filter("<html>", "$.a");
    ASSERT_FALSE(not_json);
    // Just the prefix is pinned here, so the detail after it may change without breaking the test.
    EXPECT_TRUE(not_json.error().message.starts_with("Failed to parse input as JSON: ")) << not_json.error().message;
    // The document is valid this time, so the fault must be placed on the expression: no leading
    // $, an open bracket, a comparison without a right side, and text left over after a complete
    // path.
    for (const char* expression : {"store", "$.store[", "$[?(@.a ==)]", "$.a b"}) {
        auto result = apply_json_path_filter(kStore, expression);
        ASSERT_FALSE(result) << expression;
        EXPECT_TRUE(result.error().message.starts_with("Failed to apply JSON Path filter: ")) << result.error().message;
    }
}

}
}
