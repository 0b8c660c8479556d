// A bounded random-mutation driver for the fuzz entry point, for toolchains
// without libFuzzer support for this code: it mutates the seed inputs (byte
// flips, inserts, deletes, splices, repeated chunks) for the given number of
// seconds under the sanitizers. Not coverage-guided; it finds crashes, not paths.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The entry point must be linked in from a fuzz target; this driver supplies main.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> load_seeds(const std::filesystem::path& folder)
{
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        seeds.push_back(text.str());
    }
    // mutate and main take random() % seeds.size(), so the list must never be empty.
    if (seeds.empty())
        seeds.emplace_back("{}");
    return seeds;
}

std::string mutate(std::string input, const std::vector<std::string>& seeds, std::mt19937_64& random)
{
    static const std::string tokens[] = { "{", "}", "[", "]", "\"", ":", ",", "null", "true", "1e999", "-0", "\\u0000", "\xff", "\xc3\x28" };
    // One to eight edits, each working on the result of the one before.
    int rounds = 1 + int(random() % 8);
    for (int i = 0; i < rounds; ++i) {
        // Ranges from 0 to size inclusive, as an insert may go at the end. Flips and erases need
        // an existing byte, so they wrap it: size 5 and at 5 give index 0.
        size_t at = input.empty() ? 0 : random() % (input.size() + 1);
        switch (random() % 6) {
        case 0:
            if (!input.empty()) input[at % input.size()] ^= char(1 << (random() % 8));
            break;
        case 1:
            input.insert(at, tokens[random() % std::size(tokens)]);
            break;
        case 2:
            // Removes up to eight bytes; erase stops at the end of the string by itself.
            if (!input.empty()) input.erase(at % input.size(), 1 + random() % 8);
            break;
        case 3: {
            const auto& other = seeds[random() % seeds.size()];
            // Inserts the tail of a random seed, from a random offset to its end.
            if (!other.empty()) input.insert(at, other.substr(random() % other.size()));
            break;
        }
        case 4:
            // An unclosed run of 1 to 200 equal brackets, which a JSON parser sees as that many
            // nested levels.
            input.insert(at, std::string(1 + random() % 200, "[{"[random() % 2]));
            break;
        default:
            if (!input.empty()) input[0] = char(random()); // the first byte picks the record
        }
    }
    // The shift binds tighter than the comparison: anything above 65536 bytes is cut to that
    // length.
    return input.size() > 1 << 16 ? input.substr(0, 1 << 16) : input;
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: records_fuzz_driver SECONDS SEED_FOLDER\n");
        return 2;
    }
    auto seeds = load_seeds(argv[2]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::stoi(argv[1]));
    // Seeded differently on each run, so a run cannot be repeated from its arguments.
    std::mt19937_64 random(std::random_device {}());
    uint64_t runs = 0;
    // Each seed goes in unchanged first, even with SECONDS 0, and is not counted in runs.
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    while (std::chrono::steady_clock::now() < deadline) {
        auto input = mutate(seeds[random() % seeds.size()], seeds, random);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        ++runs;
    }
    // Reached only if no input ended the process.
    std::printf("%llu inputs, no fault\n", static_cast<unsigned long long>(runs));
    return 0;
}
