// CSV to JSON, JSON to CSV, and both to Markdown tables.
#include "services/convert/converters.hpp"
#include "services/convert/csv.hpp"
#include "services/convert/json_text.hpp"
#include "services/convert/converter_text.hpp"

namespace corvanta::convert {

namespace {

using nlohmann::json;

// The text a JSON member shows in a CSV field or a table cell.
std::string cell_text(const json& object, const std::string& key)
{
    // A missing member and a null both give an empty cell, so a row that lacks a column keeps its
    // place under the header. A string is taken raw because dump() would wrap it in quotes; a
    // number, boolean or nested value shows as its JSON text, so {"x":[1,2]} gives "[1,2]" for x.
    auto member = object.find(key);
    if (member == object.end() || member->is_null())
        return {};
    if (member->is_string())
        return member->get<std::string>();
    return tidy_exponents(member->dump());
}

// One Markdown table line: "| a | b |".
std::string table_line(const std::vector<std::string>& cells)
{
    std::string line = "|";
    for (const auto& cell : cells)
        line += " " + cell + " |";
    return line + "\n";
}

// The separator gets one " --- |" per name, so it has as many columns as the header line: {"a",
// "b"} gives "| a | b |" and then "| --- | --- |". With no names both lines are a lone "|".
std::string table_head(const std::vector<std::string>& names)
{
    std::string separator = "|";
    for (size_t i = 0; i < names.size(); ++i)
        separator += " --- |";
    return table_line(names) + separator + "\n";
}

// The member names of an array's first element when it is an object; the
// other elements that are objects are its rows.
std::optional<std::vector<std::string>> column_names(const json& array)
{
    // The empty test has to come first, since front() on an empty array is undefined.
    if (array.empty() || !array.front().is_object())
        return std::nullopt;
    std::vector<std::string> names;
    // nlohmann::json iterates object members in sorted key order, so [{"b":1,"a":2}] yields the
    // columns a, b whatever their order in the text.
    for (const auto& [key, value] : array.front().items())
        names.push_back(key);
    return names;
}

// Cells follow the order of `names`, not the object's own, so every row lines up with the head.
// Members that the first element did not have are dropped.
std::vector<std::string> row_cells(const json& object, const std::vector<std::string>& names)
{
    std::vector<std::string> cells;
    for (const auto& name : names)
        cells.push_back(cell_text(object, name));
    return cells;
}

// What sets one output format apart from another in json_rows: its two error texts and the
// functions that write the head and a row. The views are not copied, so the texts must outlive the
// call; the callers here pass literals.
struct RowLayout {
    std::string_view invalid_prefix;
    std::string_view not_array;
    std::string (*head)(const std::vector<std::string>& names);
    std::string (*row)(const std::vector<std::string>& cells);
};

// The first element's member names head the columns; every element that is
// an object gives one row.
Result<std::string> json_rows(std::string_view text, const RowLayout& layout)
{
    auto value = parse_json(text);
    if (!value)
        return fail(std::string(layout.invalid_prefix) + value.error().message);
    if (!value->is_array())
        return fail(std::string(layout.not_array));
    // Having no columns is a success with empty output, not an error: both [] and [1, {"a":1}] end
    // here.
    auto names = column_names(*value);
    if (!names)
        return std::string();
    std::string out = layout.head(*names);
    for (const auto& element : *value) {
        if (element.is_object())
            out += layout.row(row_cells(element, *names));
    }
    return out;
}

}

Result<std::string> convert_csv_to_json(std::string_view text)
{
    // This only asks whether a comma, tab or semicolon occurs somewhere in the text, so a text
    // with a single column is refused before the reader sees it.
    if (text.find_first_of(",\t;") == std::string_view::npos)
        return fail("Input does not appear to be valid CSV format (no delimiters found)");
    CsvReader reader(text);
    // next() has three outcomes, tested in this order here and in the loop: a failure, success
    // without a record at the end of the input, and a record.
    auto header = reader.next();
    if (!header)
        return fail("Failed to read CSV headers - ensure the text is properly formatted CSV: " + header.error().message);
    if (!*header)
        return fail("CSV file appears to have no headers");
    // A reference into `header`, which therefore has to stay untouched until the loop is done.
    const CsvRecord& names = **header;
    json rows = json::array();
    while (true) {
        auto record = reader.next();
        if (!record)
            return fail("Failed to read CSV record: " + record.error().message);
        if (!*record)
            break;
        json row = json::object();
        // The header's length drives the index, so this relies on the reader giving each record at
        // least that many fields. With a repeated header name the later field wins: header a,a and
        // record 1,2 leave only the "2". Moving the fields out is fine because the record is
        // dropped after this round.
        for (size_t i = 0; i < names.size(); ++i)
            row[names[i]] = std::move((**record)[i]);
        rows.push_back(std::move(row));
    }
    return write_json_output(rows);
}

// Unlike convert_csv_to_json, this accepts text without a delimiter, which becomes a table of one
// column. Input without a header record gives the head of a table with no columns.
Result<std::string> convert_csv_to_table(std::string_view text)
{
    CsvReader reader(text);
    auto header = reader.next();
    if (!header)
        return fail("Failed to read CSV headers: " + header.error().message);
    if (!*header)
        return table_head({});
    std::string table = table_head(**header);
    while (true) {
        auto record = reader.next();
        if (!record)
            return fail("Failed to read CSV record: " + record.error().message);
        if (!*record)
            return table;
        table += table_line(**record);
    }
}

Result<std::string> convert_json_to_csv(std::string_view text)
{
    // A CSV head is just another record, so the same function serves as head and row; the Markdown
    // layout needs table_head for its separator line.
    return json_rows(text, {"Invalid JSON format: ", "JSON must be an array of objects for CSV conversion",
                               csv_record_text, csv_record_text});
}

Result<std::string> convert_json_to_table(std::string_view text)
{
    return json_rows(text, {"Invalid JSON: ", "JSON must be an array of objects for table conversion", table_head,
                               table_line});
}

}
