/*
 * Applies dot paths to one fixed JSON document and compares the text or the error message that
 * comes back. The table covers keys, indexes, counts, queries over arrays, escaped dots and
 * multipaths. The other tests feed malformed JSON and very deeply nested paths, where the filter
 * must return an error naming the kind of fault.
 */
#include <gtest/gtest.h>

#include "services/requests/dot_path.hpp"
#include "services/requests/response_filters.hpp"

namespace corvanta::requests {
namespace {

// Some members exist to tell similar outcomes apart: "order" lists z before b to show that printed
// keys are sorted, "fav.movie" needs an escaped dot, and two friends named Murphy make first-match
// and all-match queries differ.
constexpr const char* kDocument = R"({
  "name": {"first": "Tom", "last": "Anderson"},
  "age": 37, "ratio": 3.5, "neg": -7, "nothing": null, "yes": true,
  "children": ["Sara", "Alex", "Jack"],
  "fav.movie": "Deer Hunter",
  "order": {"z": 1, "b": 2},
  "friends": [
    {"first": "Dale", "last": "Murphy", "age": 44, "nets": ["ig", "fb", "tw"]},
    {"first": "Roger", "last": "Craig", "age": 68, "nets": ["fb", "tw"]},
    {"first": "Jane", "last": "Murphy", "age": 47, "nets": ["ig", "tw"]}
  ]
})";

struct DotPathCase {
    const char* path;
    const char* expected;  // the filter's text, or its failure message
};

class DotPathTable : public ::testing::TestWithParam<DotPathCase> {};

TEST_P(DotPathTable, GivesTheFilterText)
{
    const auto& c = GetParam();
    auto result = apply_dot_path_filter(kDocument, c.path);
    EXPECT_EQ(result ? *result : result.error().message, c.expected) << c.path;
}

// A query #(...) gives the first match as a bare value (Dale), while #(...)# gathers the matches
// into an array (Dale and Jane). Strings lose their quotes alone but keep them inside an array or
// object. A null gives "Empty", unlike a missing key or an index past the end. In an object
// multipath a member is named after the last step of its path, so name.first becomes "first".
INSTANTIATE_TEST_SUITE_P(
    Paths, DotPathTable,
    ::testing::Values(
        DotPathCase{"name.last", "Anderson"},
        DotPathCase{"age", "37"},
        DotPathCase{"ratio", "3.5"},
        DotPathCase{"neg", "-7"},
        DotPathCase{"yes", "true"},
        DotPathCase{"nothing", "Empty"},
        DotPathCase{"missing", "No value found at the specified path."},
        DotPathCase{"children.1", "Alex"},
        DotPathCase{"children.5", "No value found at the specified path."},
        DotPathCase{"children.#", "3"},
        DotPathCase{"children", R"(["Sara","Alex","Jack"])"},
        DotPathCase{"order", R"({"b":2,"z":1})"},
        DotPathCase{"fav\\.movie", "Deer Hunter"},
        DotPathCase{"friends.#.first", R"(["Dale","Roger","Jane"])"},
        DotPathCase{"friends.#(last==\"Murphy\").first", "Dale"},
        DotPathCase{"friends.#(last==\"Murphy\")#.first", R"(["Dale","Jane"])"},
        DotPathCase{"friends.#(age>45)#.last", R"(["Craig","Murphy"])"},
        DotPathCase{"friends.#(first%\"D*\").last", "Murphy"},
        DotPathCase{"friends.#(first!%\"D*\")#.first", R"(["Roger","Jane"])"},
        DotPathCase{"friends.#(last==\"Nobody\").first", "No value found at the specified path."},
        DotPathCase{"[name.first,age]", R"(["Tom",37])"},
        DotPathCase{"{name.first,age}", R"({"age":37,"first":"Tom"})"},
        DotPathCase{"friends.#(last==\"Murphy\"", "Failed to apply Dot Path filter: Path"}));

TEST(DotPath, NamesTheFaultOfMalformedJson)
{
    struct Case {
        const char* text;
        const char* kind;
    };
    // The kind tells where parsing stopped: at the end of input, after a key, after an object's
    // value or after an array's item. In the third case "a" is complete before the fault, yet the
    // error wins over the value.
    for (auto c : {Case{R"([1, 2)", "Eof"}, Case{R"({"a" 1})", "ObjectKey"}, Case{R"({"a": 1 x})", "Object"},
                   Case{R"([1 x])", "Array"}}) {
        auto result = apply_dot_path_filter(c.text, "a");
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error().message, std::string("Failed to apply Dot Path filter: ") + c.kind) << c.text;
    }
}

TEST(DotPath, PathsNestedBeyondTheDocumentLimitAreAFault)
{
    // Multipaths nest without descending the document, so this depth would
    // otherwise recurse until the stack runs out.
    const std::size_t deep = 200'000;
    auto nested = std::string(deep, '[') + "name.first" + std::string(deep, ']');
    auto result = apply_dot_path_filter(kDocument, nested);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "Failed to apply Dot Path filter: Path");
    // Nesting a document may have still walks.
    auto shallow = std::string(8, '[') + "name.first" + std::string(8, ']');
    // Each pair of brackets is an array multipath with one member, so eight pairs wrap "Tom" in
    // eight arrays. value_or turns an unexpected error into an ordinary mismatch.
    EXPECT_EQ(apply_dot_path_filter(kDocument, shallow).value_or("?"), R"([[[[[[[["Tom"]]]]]]]])");
}

}
}
