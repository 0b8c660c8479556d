// From a copy_paste call to the focused window's KeyPress of v, and to its
// completed CLIPBOARD read, over 50 pastes on a private Xvfb.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "paste_session.hpp"

namespace {

using namespace corvanta;
using Clock = std::chrono::steady_clock;

double median_ms(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ms(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

void BM_CopyPasteIntoFocusedWindow(benchmark::State& state)
{
    static auto session = testing::PasteSession::start();
    if (!session) {
        state.SkipWithError("Xvfb or xclip is not available");
        return;
    }
    std::vector<double> to_key, to_read;
    int run = 0;
    for (auto _ : state) {
        session->target().clear();
        const std::string text = "paste " + std::to_string(++run);
        const auto called = Clock::now();
        session->call("copy_paste", { { "text", text }, { "delay", 0 } });
        if (!session->target().wait_for_log(3, std::chrono::seconds(5)) || session->target().pastes().at(0).text != text) {
            state.SkipWithError("the window did not receive the paste");
            return;
        }
        const auto paste = session->target().pastes().at(0);
        to_key.push_back(ms(paste.key_at - called));
        to_read.push_back(ms(paste.read_at - called));
    }
    state.counters["key_median_ms"] = median_ms(to_key);
    state.counters["read_median_ms"] = median_ms(to_read);
}
BENCHMARK(BM_CopyPasteIntoFocusedWindow)->Iterations(50)->Unit(benchmark::kMillisecond);

}
