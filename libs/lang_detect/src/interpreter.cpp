/*
 * Reads a language from a "#!" first line by looking up its third token, then by testing for a
 * bash prefix. detect_language calls it before scoring, so an answer here bypasses the pattern
 * lists and the language filter.
 */
#include "lang_detect/src/interpreter.hpp"

#include "lang_detect/src/lines.hpp"

#include <string>
#include <unordered_map>

namespace corvanta::lang_detect {

namespace {

// Keys and values view string literals, so a returned name stays valid for the whole run.
const std::unordered_map<std::string_view, std::string_view>& shebang_languages()
{
    static const std::unordered_map<std::string_view, std::string_view> map = {
        {"node", "javascript"}, {"jsc", "javascript"}, {"rhino", "javascript"}, {"deno", "javascript"},
        {"python3", "python"}, {"python2", "python"}, {"php", "php"}, {"perl", "perl"},
        {"bash", "shell"}, {"sh", "shell"}, {"zsh", "shell"},
    };
    return map;
}

}

std::optional<std::string_view> interpreter_line_language(std::string_view first_line)
{
    if (!first_line.starts_with("#!"))
        return std::nullopt;
    // The token starting with "#!" is the first; "#!/usr/bin/env node" has only two.
    auto tokens = split_at_white_space(first_line);
    // "#! /usr/bin/env node" splits into "#!", "/usr/bin/env" and "node", so index 2 holds the
    // interpreter. With fewer tokens the view is empty, which is no key of the map.
    std::string_view interpreter = tokens.size() >= 3 ? tokens[2] : std::string_view{};
    auto found = shebang_languages().find(interpreter);
    if (found != shebang_languages().end())
        return found->second;
    // Reached only when the map gave nothing: "#!/bin/bash -e" has two tokens and yields "bash",
    // while "bash" as third token has already yielded "shell".
    if (first_line.starts_with("#!/bin/bash"))
        return "bash";
    return std::nullopt;
}

}
