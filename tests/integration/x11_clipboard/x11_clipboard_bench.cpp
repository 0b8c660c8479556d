// Delay from a copy by another client to our change notification, and to a
// completed text read (one TARGETS round trip plus the UTF8_STRING conversion).
// The copy is made by an in-process owner on its own connection, or by xclip
// (whose process start is then part of the delay).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/linux/x11_clipboard.hpp"
#include "support/temp_dir.hpp"
#include "x11_test_env.hpp"

namespace {

using namespace corvanta;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

testing::XvfbServer* server()
{
    static auto instance = testing::XvfbServer::start();
    return instance.get();
}

double microseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}

double percentile(std::vector<double> values, double rank)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    auto index = static_cast<std::size_t>(rank * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void report(benchmark::State& state, const std::vector<double>& notified, const std::vector<double>& read)
{
    state.counters["notify_median_us"] = percentile(notified, 0.5);
    state.counters["notify_p99_us"] = percentile(notified, 0.99);
    state.counters["read_median_us"] = percentile(read, 0.5);
    state.counters["read_p99_us"] = percentile(read, 0.99);
}

// Runs one copy per iteration through `copy` and measures notification and read.
template<typename Copy>
void measure(benchmark::State& state, platform::Clipboard& clipboard, Copy copy, std::size_t expected_size)
{
    std::vector<double> notified, read;
    for (auto _ : state) {
        auto started = Clock::now();
        copy();
        auto waited = clipboard.wait_for_change(5s);
        auto notified_at = Clock::now();
        auto formats = clipboard.available_formats();
        auto text = formats ? clipboard.read_text(*formats) : corvanta::Result<std::string>();
        auto read_at = Clock::now();
        if (!waited || *waited != platform::ChangeWait::Changed || !text || text->size() != expected_size) {
            state.SkipWithError("a copy was not noticed or not read");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(read_at - started).count());
        notified.push_back(microseconds(notified_at - started));
        read.push_back(microseconds(read_at - started));
    }
    report(state, notified, read);
}

void BM_OwnerCopyToRead(benchmark::State& state)
{
    if (!server()) {
        state.SkipWithError("Xvfb is not available");
        return;
    }
    auto clipboard = platform::X11Clipboard::open({.display = server()->display()});
    testing::TestOwner owner(server()->display(), {{"UTF8_STRING", "benchmark text"}});
    measure(state, **clipboard, [&] { owner.take(); }, 14);
}
BENCHMARK(BM_OwnerCopyToRead)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_XclipCopyToRead(benchmark::State& state)
{
    if (!server() || !testing::program_available("xclip")) {
        state.SkipWithError("Xvfb or xclip is not available");
        return;
    }
    auto clipboard = platform::X11Clipboard::open({.display = server()->display()});
    testing::TempDir dir;
    testing::write_file(dir / "text", "copied by xclip");
    pid_t previous = -1;
    auto copy = [&] {
        pid_t next = testing::spawn_on_display(
            server()->display(), {"xclip", "-quiet", "-selection", "clipboard", "-i", (dir / "text").string()});
        testing::stop_process(std::exchange(previous, next));
    };
    measure(state, **clipboard, copy, 15);
    testing::stop_process(previous);
}
BENCHMARK(BM_XclipCopyToRead)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

}
