// Conversion speed on inputs of a typical clipboard size and on a large one.
#include "services/convert/format_convert.hpp"

#include <benchmark/benchmark.h>

namespace {

// Puts the separator between copies only, not before the first: head "[", piece "1", tail "]",
// count 2 and separator "," give "[1,1]".
std::string repeated(std::string_view head, std::string_view piece, std::string_view tail, size_t count,
    std::string_view separator = "")
{
    std::string text(head);
    for (size_t i = 0; i < count; ++i)
        (text += i ? separator : "") += piece;
    return text + std::string(tail);
}

// The order of the tests matters: json_to_csv and json_to_table need a bare array and must be
// matched before the json_to_ prefix, which wraps the array in an object because TOML accepts only
// a table at the top. Names that match nothing here get HTML.
std::string input_for(std::string_view type, size_t count)
{
    std::string item = R"({"id":1234,"name":"Ann","tags":["a","b"],"ok":true})";
    if (type == "csv_to_json" || type == "csv_to_table")
        return repeated("id,name,note\n", "1234,Ann,\"quoted, text\"\n", "", count);
    if (type == "json_to_csv" || type == "json_to_table")
        return repeated("[", item, "]", count, ",");
    if (type.starts_with("json_to_"))
        return repeated("{\"items\":[", item, "]}", count, ",");
    if (type == "yaml_to_json")
        return repeated("", "- id: 1234\n  name: Ann\n  tags: [a, b]\n", "", count);
    if (type == "toml_to_json")
        return repeated("", "[[items]]\nid = 1234\nname = \"Ann\"\n", "", count);
    if (type == "xml_to_json")
        return repeated("<r>", "<item id=\"1\"><name>Ann</name></item>\n", "</r>", count);
    if (type.starts_with("markdown_"))
        return repeated("", "# Head\n\nSome *text* with [a link](http://x.org).\n\n- a\n- b\n\n", "", count);
    return repeated("<html><body>", "<p>Some <b>text</b> <a href=\"x\" class=\"c\">link</a></p>\n", "</body></html>", count);
}

void convert(benchmark::State& state, std::string_view type)
{
    // Built before the timed loop, so only the conversion is measured.
    std::string text = input_for(type, size_t(state.range(0)));
    for (auto _ : state) {
        auto result = corvanta::convert::format_convert(text, type);
        benchmark::DoNotOptimize(result);
    }
    // Counts input bytes, not output bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

}

// The name is used twice, as the benchmark's label and, turned into a string, as the conversion
// type. The arguments are repeat counts, not bytes: 20 CSV rows of 24 bytes after a 13-byte header
// make 493 bytes.
#define CONVERSION(name) BENCHMARK_CAPTURE(convert, name, #name)->Arg(20)->Arg(100000)->Unit(benchmark::kMillisecond)

CONVERSION(csv_to_json);
CONVERSION(csv_to_table);
CONVERSION(json_to_csv);
CONVERSION(json_to_table);
CONVERSION(json_to_yaml);
CONVERSION(yaml_to_json);
CONVERSION(json_to_toml);
CONVERSION(toml_to_json);
CONVERSION(json_to_xml);
CONVERSION(xml_to_json);
CONVERSION(markdown_to_html);
CONVERSION(markdown_to_text);
CONVERSION(html_to_markdown);
CONVERSION(html_to_text);
CONVERSION(html_to_react);
CONVERSION(html_to_react_components);
