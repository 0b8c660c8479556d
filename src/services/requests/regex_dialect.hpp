#pragma once
// The one regular-expression dialect for user patterns: finite-automaton syntax
// (RE2 underneath, so matching time is linear in the text), Unicode \d \w \s,
// inline flags i m s x U, (?<name>...) groups, $1 / ${name} replacements.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.hpp"

namespace corvanta::requests {

// regex_module.hpp: the engine lives in the regex module, loaded on the first compile.
struct RegexEngine;
struct RegexModule;

// The pattern rewritten into RE2 syntax, or a description of why it cannot be.
Result<std::string> translate_pattern(std::string_view pattern);

class UserRegex {
public:
    // One match: groups[0] is the whole match; a group that did not take part is nullopt.
    struct Match {
        std::vector<std::optional<std::string_view>> groups;
    };

    // Compiles anew; the error is the engine's description of the fault, or
    // says that regular expressions are unavailable (the module could not be
    // loaded).
    static Result<UserRegex> compile(std::string_view pattern);

    UserRegex(UserRegex&&) noexcept;
    UserRegex& operator=(UserRegex&&) noexcept;
    ~UserRegex();

    // Matches left to right, non-overlapping; an empty match is not taken where
    // the previous match ended.
    void for_each_match(std::string_view text, const std::function<void(const Match&)>& visit) const;
    std::vector<std::string> match_texts(std::string_view text) const;
    bool is_found_in(std::string_view text) const;

    // Every match replaced by the expanded replacement.
    std::string replace_all(std::string_view text, std::string_view replacement) const;
    std::string expand(std::string_view replacement, const Match& match) const;

private:
    // Gives the engine back to the module that made it.
    struct Release {
        const RegexModule* module;
        void operator()(RegexEngine* engine) const;
    };
    using Engine = std::unique_ptr<RegexEngine, Release>;

    explicit UserRegex(Engine engine);
    const RegexModule& module() const { return *m_engine.get_deleter().module; }
    std::optional<int> group_index(std::string_view reference) const;

    Engine m_engine;
};

}
