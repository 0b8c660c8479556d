/*
 * Feeds small CSV and JSON inputs to the table converters and compares the output or the error
 * text, then writes records to CSV and reads them back. The cases plug into the parameterised
 * suites Conversion and ConversionFailure from the shared header, so a new case is one more entry
 * with its own name, input and expected text. Reading CSV makes every cell a string, which is why
 * the round trip uses string values only.
 */
#include "converter_cases.hpp"

#include <nlohmann/json.hpp>

namespace corvanta::convert {
namespace {

// Writing from JSON takes the columns from the first object, sorted by key. With {"b":1,"a":"x,
// y"} first, the header is a,b; the next record has a null a, no b and an extra c, so it becomes a
// lone comma and c is dropped. Later entries that are not objects are skipped, but if the first is
// not an object the result is empty. A lone empty cell is written as "" because a blank line would
// be skipped on reading. A semicolon satisfies the delimiter check without splitting: a;b stays
// one column.
INSTANTIATE_TEST_SUITE_P(Tables, Conversion, ::testing::Values(
    ConversionCase{"csv_table", convert_csv_to_table, "a,b\n1,2", "| a | b |\n| --- | --- |\n| 1 | 2 |\n"},
    ConversionCase{"csv_table_header_only", convert_csv_to_table, "a,b\n", "| a | b |\n| --- | --- |\n"},
    ConversionCase{"csv_table_cell_unescaped", convert_csv_to_table, "a\n\"x|y\"\n", "| a |\n| --- |\n| x|y |\n"},
    ConversionCase{"csv_json_strings_stay_strings", convert_csv_to_json, "id,name\n7,Ann\n",
        "[\n  {\n    \"id\": \"7\",\n    \"name\": \"Ann\"\n  }\n]"},
    ConversionCase{"csv_json_semicolons_one_column", convert_csv_to_json, "a;b\n1;2\n", "[\n  {\n    \"a;b\": \"1;2\"\n  }\n]"},
    ConversionCase{"csv_json_header_only", convert_csv_to_json, "a,b\n", "[]"},
    ConversionCase{"csv_json_blank_lines_skipped", convert_csv_to_json, "\n\na,b\r\n\r\n1,2\r\n",
        "[\n  {\n    \"a\": \"1\",\n    \"b\": \"2\"\n  }\n]"},
    ConversionCase{"csv_json_quotes", convert_csv_to_json, "a,b\n\"x, \"\"y\"\"\",\"line\nbreak\"\n",
        "[\n  {\n    \"a\": \"x, \\\"y\\\"\",\n    \"b\": \"line\\nbreak\"\n  }\n]"},
    ConversionCase{"csv_json_duplicate_header_keeps_last", convert_csv_to_json, "a,a\n1,2\n", "[\n  {\n    \"a\": \"2\"\n  }\n]"},
    ConversionCase{"json_csv_sorted_header_and_quoting", convert_json_to_csv, R"([{"b":1,"a":"x, y"},{"a":null,"c":true}])",
        "a,b\n\"x, y\",1\n,\n"},
    ConversionCase{"json_csv_empty_record_quoted", convert_json_to_csv, R"([{"k":null},{"k":"v"}])", "k\n\"\"\nv\n"},
    ConversionCase{"json_csv_cells", convert_json_to_csv, R"([{"a":[1,{"y":2,"x":1}],"b":1.5,"c":2.0,"d":"say \"hi\""}])",
        "a,b,c,d\n\"[1,{\"\"x\"\":1,\"\"y\"\":2}]\",1.5,2.0,\"say \"\"hi\"\"\"\n"},
    ConversionCase{"json_csv_empty_array", convert_json_to_csv, "[]", ""},
    ConversionCase{"json_csv_first_not_object", convert_json_to_csv, "[1,2]", ""},
    ConversionCase{"json_csv_skips_non_objects", convert_json_to_csv, R"([{"a":1},5,{"a":2,"z":3}])", "a\n1\n2\n"},
    ConversionCase{"json_table", convert_json_to_table, R"([{"k":[1,2]},{"k":"a|b"},{"other":1}])",
        "| k |\n| --- |\n| [1,2] |\n| a|b |\n|  |\n"},
    ConversionCase{"json_table_empty", convert_json_to_table, "[]", ""},
    ConversionCase{"json_table_first_not_object", convert_json_to_table, "[[1]]", ""}));

INSTANTIATE_TEST_SUITE_P(Tables, ConversionFailure, ::testing::Values(
    FailureCase{"csv_json_no_delimiter", convert_csv_to_json, "just words\nmore",
        "Input does not appear to be valid CSV format (no delimiters found)"},
    FailureCase{"csv_json_short_record", convert_csv_to_json, "a,b\n1\n",
        "Failed to read CSV record: CSV error: record 1 (line: 2, byte: 4): found record with 1 fields, but the "
        "previous record has 2 fields"},
    FailureCase{"csv_table_long_record", convert_csv_to_table, "a,b\n\n1,2,3\n",
        "Failed to read CSV record: CSV error: record 1 (line: 3, byte: 5): found record with 3 fields, but the "
        "previous record has 2 fields"},
    FailureCase{"csv_json_broken_utf8_header", convert_csv_to_json, "a\xff,b\n",
        "Failed to read CSV headers - ensure the text is properly formatted CSV: CSV parse error: record 0"},
    FailureCase{"json_csv_invalid", convert_json_to_csv, "[{", "Invalid JSON format: parse error at line 1, column 3"},
    FailureCase{"json_csv_not_array", convert_json_to_csv, "{}", "JSON must be an array of objects for CSV conversion"},
    FailureCase{"json_table_invalid", convert_json_to_table, "nope", "Invalid JSON: parse error at line 1"},
    FailureCase{"json_table_not_array", convert_json_to_table, "{\"a\":1}",
        "JSON must be an array of objects for table conversion"}));

TEST(CsvRoundTrip, WrittenRecordsReadBackUnchanged)
{
    // The cells hold what quoting must protect: an empty value, a line break, quotes, a comma and
    // a single space. A number would come back as a string, and a null as "", so neither could
    // compare equal here.
    std::string json = R"([{"a":"","b":"x\ny","c":"\"q\""},{"a":"1","b":",","c":" "}])";
    auto csv = convert_json_to_csv(json);
    ASSERT_TRUE(csv);
    auto back = convert_csv_to_json(*csv);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(nlohmann::json::parse(*back), nlohmann::json::parse(json));
}

}
}
