// The regex module: RE2 behind the table the dialect calls, loaded on first
// use (services/requests/regex_module.hpp).
#include "services/requests/regex_module.hpp"

#include <re2/re2.h>

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace corvanta::requests {

struct RegexEngine {
    RegexEngine(std::string_view pattern, const re2::RE2::Options& options)
        : re2(re2::StringPiece(pattern.data(), pattern.size()), options)
    {
    }
    re2::RE2 re2;
};

namespace {

Result<RegexEngine*> compile(std::string_view pattern) noexcept
{
    try {
        re2::RE2::Options options;
        options.set_log_errors(false);
        options.set_max_mem(64 << 20);
        auto engine = std::make_unique<RegexEngine>(pattern, options);
        if (!engine->re2.ok())
            return fail(engine->re2.error());
        return engine.release();
    } catch (const std::exception& error) {
        return fail(std::string("the pattern could not be compiled: ") + error.what());
    }
}

void release(RegexEngine* engine) noexcept
{
    delete engine;
}

int group_count(const RegexEngine& engine) noexcept
{
    return engine.re2.NumberOfCapturingGroups();
}

int named_group(const RegexEngine& engine, std::string_view name) noexcept
{
    const auto& names = engine.re2.NamedCapturingGroups();
    auto found = names.find(std::string(name));
    return found == names.end() ? -1 : found->second;
}

bool match(const RegexEngine& engine, std::string_view text, std::size_t from, std::span<std::string_view> groups) noexcept
{
    // Most patterns have a few groups: their pieces need no allocation. A
    // failure to allocate for more ends the process here rather than
    // unwinding into the program.
    std::array<re2::StringPiece, 16> few;
    std::vector<re2::StringPiece> many;
    re2::StringPiece* pieces = few.data();
    if (groups.size() > few.size()) {
        many.resize(groups.size());
        pieces = many.data();
    }
    const int count = static_cast<int>(groups.size());
    if (!engine.re2.Match(re2::StringPiece(text.data(), text.size()), from, text.size(), re2::RE2::UNANCHORED, pieces, count))
        return false;
    for (int i = 0; i < count; ++i)
        groups[std::size_t(i)] = std::string_view(pieces[i].data(), pieces[i].size());
    return true;
}

constexpr RegexModule kModule { compile, release, group_count, named_group, match };

}

}

// The module's entry point (program_modules.hpp's load_module_table).
extern "C" __attribute__((visibility("default"))) const void* corvanta_regex_module(unsigned version)
{
    return version == corvanta::requests::kRegexModule.version ? &corvanta::requests::kModule : nullptr;
}
