#pragma once
// The program's regex module (corvanta-regex.so): the few calls the user
// regex dialect (regex_dialect.hpp) makes of RE2. It is loaded on the first
// user pattern compiled, so a run that matches none never maps RE2.
#include "support/program_modules.hpp"
#include "support/result.hpp"

#include <cstddef>
#include <span>
#include <string_view>

namespace corvanta::requests {

// The version changes with the table below.
inline constexpr ProgramModule kRegexModule { "corvanta-regex.so", "corvanta_regex_module", 1 };

// A compiled pattern: made and released by the module.
struct RegexEngine;

// Nothing thrown leaves the module: compile answers its failures as errors.
struct RegexModule {
    // A pattern in RE2 syntax; the error is RE2's description of the fault.
    Result<RegexEngine*> (*compile)(std::string_view pattern) noexcept;
    void (*release)(RegexEngine* engine) noexcept;
    // The capturing groups, not counting the whole match.
    int (*group_count)(const RegexEngine& engine) noexcept;
    // The index of the group named `name`, or -1 when there is none.
    int (*named_group)(const RegexEngine& engine, std::string_view name) noexcept;
    // Finds the first match starting at or after `from`. `groups` receives
    // the whole match and then as many groups as it has room for; a group
    // that did not take part gets a null view. An empty `groups` only asks
    // whether there is a match.
    bool (*match)(const RegexEngine& engine, std::string_view text, std::size_t from, std::span<std::string_view> groups) noexcept;
};

// The loaded module (loaded on the first call), or why it is unavailable.
Result<const RegexModule*> regex_module();

}
