// Detection times on the texts people copy: a code snippet, a minified
// one-line script, a long text, and one long line per language.
#include "lang_detect/detector.hpp"
#include "lang_detect_test_support.hpp"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace corvanta::lang_detect;

// Whole lines of the sample snippets, in turn, until `size` bytes.
std::string mixed_code(std::size_t size)
{
    std::string text;
    for (std::size_t round = 0; text.size() < size; ++round) {
        for (std::string_view language : DETECTABLE_LANGUAGES) {
            std::string snippet = testing::snippet(language);
            text += "// part " + std::to_string(round) + " " + std::string(language) + "\n" + snippet;
            if (text.size() >= size)
                break;
        }
    }
    return text.substr(0, size);
}

// The same lines, each made distinct by a trailing number, so that shortening
// and repeated lines save nothing but the first tenth.
std::string distinct_lines(std::size_t size)
{
    std::string code = mixed_code(size);
    std::string text;
    std::size_t number = 0;
    for (std::size_t start = 0; start < code.size() && text.size() < size;) {
        std::size_t end = std::min(code.find('\n', start), code.size());
        text.append(code, start, end - start);
        text += " " + std::to_string(++number) + "\n";
        start = end + 1;
    }
    return text.substr(0, size);
}

// One line of minified script with markup calls, as bundlers emit it.
std::string minified_line(std::size_t size)
{
    std::string line = "!function(e,t){\"use strict\";";
    for (int i = 0; line.size() < size; ++i) {
        std::string n = std::to_string(i);
        line += "var a" + n + "=e.querySelector(\"#x" + n + "\"),b" + n + "=[].slice.call(t);"
              + "function f" + n + "(r,o){if(r===null||o!==void 0){return r.map(function(s){return s*" + n + "})}"
              + "return React.createElement(\"div\",{className:\"c" + n + "\"},o.name)}"
              + "const g" + n + "=async(u)=>{await u.load(/^[a-z]+$/i.test(u.k))};";
    }
    line.resize(size);
    return line + "}(window,document);";
}

// A whole detection with the options that capture passes (none here).
void BM_Detect(benchmark::State& state, std::string (*make_text)(std::size_t))
{
    std::string text = make_text(static_cast<std::size_t>(state.range(0)));
    detect_language(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(detect_language(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_Detect, code, mixed_code)
    ->Arg(5 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Detect, distinct_lines, distinct_lines)
    ->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_Detect, minified_line, minified_line)
    ->Arg(10 << 10)->Arg(50 << 10)->Arg(200 << 10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// One line of random characters from the printable ASCII range, or from
// U+0020..U+2FFF, which keeps the automata from settling into few states.
std::string random_line(std::size_t size, char32_t highest)
{
    std::mt19937 generator(7);
    std::uniform_int_distribution<std::uint32_t> pick(0x20, highest);
    std::string line;
    while (line.size() < size) {
        char32_t c = pick(generator);
        if (c < 0x80) {
            line += static_cast<char>(c);
        } else if (c < 0x800) {
            line += static_cast<char>(0xC0 | (c >> 6));
            line += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            line += static_cast<char>(0xE0 | (c >> 12));
            line += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            line += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return line;
}

// One language's list alone on one long line.
void BM_DetectOneLanguageOnLongLine(benchmark::State& state, std::string language, const std::string* line)
{
    DetectOptions options;
    options.languages = std::vector<std::string>{language};
    detect_language(*line, options);
    for (auto _ : state)
        benchmark::DoNotOptimize(detect_language(*line, options));
}

[[maybe_unused]] const bool registered = [] {
    static const std::pair<const char*, std::string> lines[] = {
        {"minified_50KB", minified_line(50 << 10)},
        {"minified_1MB", minified_line(1 << 20)},
        {"random_ascii_1MB", random_line(1 << 20, 0x7E)},
        {"random_unicode_1MB", random_line(1 << 20, 0x2FFF)},
    };
    for (std::string_view language : DETECTABLE_LANGUAGES) {
        for (const auto& [line_name, line] : lines) {
            std::string name = "BM_DetectOneLanguageOnLongLine/" + std::string(language) + "/" + line_name;
            benchmark::RegisterBenchmark(name.c_str(), BM_DetectOneLanguageOnLongLine, std::string(language), &line)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}
