// Throughput of the record layer on the history list answer (the largest
// reply) and on a stored web request text.
#include <benchmark/benchmark.h>

#include "models/clipboard_history.hpp"
#include "models/records_json.hpp"
#include "models/web_request_options.hpp"

namespace corvanta::models {
namespace {

// Builds the same entries on every call. The ids differ only in the last digit, repeating after
// ten entries, which keeps their length constant.
std::vector<ClipboardHistoryWithLinkMetadata> history_page(std::size_t count)
{
    std::vector<ClipboardHistoryWithLinkMetadata> page(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto& entry = page[i].history;
        entry.history_id = "V1StGXR8_Z5jdHi6B-my" + std::to_string(i % 10);
        // The tail after the 300 plain characters makes the writer handle escapes and two-byte
        // UTF-8. The 160-byte preview ends inside the plain run, so it cannot cut a character in
        // half.
        entry.value = std::string(300, 'x') + "\n\"quoted\" \xc3\xa9t\xc3\xa9";
        entry.value_preview = entry.value->substr(0, 160);
        entry.is_text = true;
        entry.created_at = entry.updated_at = 1696707981208;
        entry.created_date = entry.updated_date = DateTime { 2023, 10, 7, 19, 46, 21, 208000000 };
        // One entry in four carries link metadata, 25 in a page of 100; the others write it as
        // unset.
        if (i % 4 == 0) {
            auto& metadata = page[i].link_metadata.emplace();
            metadata.metadata_id = "m";
            metadata.link_url = "https://example.org";
        }
    }
    return page;
}

// The page is built before the timed loop. The string is created inside it, so allocating and
// growing the reply buffer is part of the measured cost.
void write_history_page(benchmark::State& state)
{
    auto page = history_page(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto text = to_json_text(page);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(write_history_page)->Arg(100)->Arg(1000);

// The same into one buffer kept across calls: the difference is the cost of
// fresh pages for a new reply buffer.
void write_history_page_reusing_buffer(benchmark::State& state)
{
    auto page = history_page(static_cast<std::size_t>(state.range(0)));
    std::string text;
    for (auto _ : state) {
        // Empties the text but in practice keeps its memory, so only the first iterations pay for
        // growth.
        text.clear();
        JsonWriter writer(text);
        write_json(writer, page);
        benchmark::DoNotOptimize(text);
    }
    // After the loop text holds the last reply. The page never changes, so that size times the
    // iteration count is the total written.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(write_history_page_reusing_buffer)->Arg(100);

// Parsing happens once outside the loop, so only the step from JSON tree to records is timed. The
// link metadata is dropped because plain ClipboardHistory records are read.
void read_history_records_from_arguments(benchmark::State& state)
{
    std::vector<ClipboardHistory> records;
    for (auto& entry : history_page(100))
        records.push_back(entry.history);
    auto value = nlohmann::json::parse(to_json_text(records));
    for (auto _ : state)
        benchmark::DoNotOptimize(from_json_value<std::vector<ClipboardHistory>>(value));
}
BENCHMARK(read_history_records_from_arguments);

void read_stored_web_request(benchmark::State& state)
{
    // The escaped quotes in the body force the reader to unescape a string instead of only copying
    // it.
    std::string text = R"({"url":"https://example.org/api","method":"POST","body":"{\"a\":1}","headers":[)";
    for (int i = 0; i < 20; ++i)
        text += std::string(i ? "," : "") + R"({"id":"h)" + std::to_string(i) + R"(","name":"X-H","value":"v","isEnable":true})";
    text += R"(],"filters":[{"id":"f","filterType":"jsonpath","value":"$.a","replace":null,"isEnable":true}],)"
            R"("auth":{"type":"bearer","bearerToken":"token","isEnable":true},"scrapingRules":[],"unused":{"deep":[[[1,2,3]]]}})";
    // Here each iteration starts from text, so syntax parsing is included, unlike in the benchmark
    // above.
    for (auto _ : state)
        benchmark::DoNotOptimize(from_json_text<HttpRequest>(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(read_stored_web_request);

}
}
