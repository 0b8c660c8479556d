// The audio source check on a 5 MB MP3 served over loopback https with Range
// support: the bytes the check asks for and the time until it answers, with
// an ID3v2 tag at the start and with only an ID3v1 trailer at the end.
#include <benchmark/benchmark.h>

#include "services/link_metadata/audio_check.hpp"
#include "unit/link_metadata/id3_fixtures.hpp"
#include "unit/link_metadata/loopback_sites.hpp"

namespace {

using namespace corvanta;

constexpr std::size_t kFileSize = 5'000'000;

std::uint64_t bytes_asked(const std::vector<testing::SeenRequest>& requests)
{
    std::uint64_t total = 0;
    for (const auto& seen : requests) {
        unsigned long long first = 0, last = 0;
        if (std::sscanf(seen.range.c_str(), "bytes=%llu-%llu", &first, &last) == 2)
            total += std::min<unsigned long long>(last, kFileSize - 1) - first + 1;
    }
    return total;
}

void check_file(benchmark::State& state, const std::string& file)
{
    testing::LoopbackSites sites;
    sites.on("audio.example.test", "/track.mp3",
        [&file](const httplib::Request& request, httplib::Response& response) { testing::serve_with_ranges(request, response, file); });
    auto network = sites.network();
    bool tagged = false;
    for (auto _ : state) {
        sites.forget_requests();
        auto result = link_metadata::check_audio_source("https://audio.example.test/track.mp3", network);
        tagged = result && result->title;
    }
    auto requests = sites.requests();
    state.counters["requests"] = double(requests.size());
    state.counters["range_bytes"] = double(bytes_asked(requests));
    state.counters["tag_found"] = tagged ? 1 : 0;
}

void BM_Id3v2AtStart(benchmark::State& state)
{
    std::string tag = testing::tagged_v23("Title", "Artist", "Album", "2020");
    check_file(state, tag + testing::silence(kFileSize - tag.size()));
}

void BM_Id3v1AtEndOnly(benchmark::State& state)
{
    std::string trailer = testing::id3v1_trailer("Title");
    check_file(state, testing::silence(kFileSize - trailer.size()) + trailer);
}

BENCHMARK(BM_Id3v2AtStart)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Id3v1AtEndOnly)->Unit(benchmark::kMillisecond)->Iterations(20);

}
