/*
 * Times the regex filter, the HTML parser and CSS selection on generated inputs of about five
 * megabytes. Each function builds its input once, before the timed loop, and reports throughput as
 * input size times iterations.
 */
#include <benchmark/benchmark.h>

#include "services/requests/response_filters.hpp"
#include "services/requests/scraping_rules.hpp"
#include "services/text/html_document.hpp"
#include "unit/requests/large_input.hpp"

namespace {

using namespace corvanta::requests;

void regex_filter_on_five_megabytes(benchmark::State& state)
{
    // The text holds no "b", so the pattern never matches and the time is that of a full failed
    // search.
    const std::string text = corvanta::testing::near_miss_text();
    for (auto _ : state)
        benchmark::DoNotOptimize(apply_regex_filter(text, "(a|aa)*b"));
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(regex_filter_on_five_megabytes)->Unit(benchmark::kMillisecond);

void regex_matches_on_five_megabytes(benchmark::State& state)
{
    const std::string text = corvanta::testing::near_miss_text();
    // Every 41-byte run matches here, so the time includes collecting and joining about 128,000
    // matches.
    for (auto _ : state)
        benchmark::DoNotOptimize(apply_regex_filter(text, "a{40}!"));
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(regex_matches_on_five_megabytes)->Unit(benchmark::kMillisecond);

void parse_five_megabyte_page(benchmark::State& state)
{
    const std::string page = corvanta::testing::nested_page();
    for (auto _ : state)
        benchmark::DoNotOptimize(*corvanta::text::HtmlDocument::parse(page));
    state.SetBytesProcessed(std::int64_t(state.iterations() * page.size()));
}
BENCHMARK(parse_five_megabyte_page)->Unit(benchmark::kMillisecond);

void select_on_five_megabyte_page(benchmark::State& state)
{
    const std::string page = corvanta::testing::nested_page();
    // select_by_css takes the page as text, so each iteration parses it again; compare with
    // parse_five_megabyte_page to judge the selection alone.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            select_by_css(page, "div div div div div div div div div div > span:nth-child(2n+1)", false, {}, {}, {}));
    state.SetBytesProcessed(std::int64_t(state.iterations() * page.size()));
}
BENCHMARK(select_on_five_megabyte_page)->Unit(benchmark::kMillisecond);

}
