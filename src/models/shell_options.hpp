#pragma once
// The options of a shell command run: arguments of run_shell_command, or keys
// of the `request_options` object of a command item. Only read.
#include <optional>
#include <string>
#include <string_view>

#include "models/field_table.hpp"

namespace corvanta::models {

// Wraps the output: "{{output}}" in `value` stands for it.
struct OutputTemplate {
    std::string value;
    bool is_enable = false;
};

// Extracts the first capture group of every match of `value`.
struct OutputRegexFilter {
    std::string value;
    bool is_enable = false;
};

// The folder in which the command runs.
struct ExecHomeDir {
    std::string value;
    bool is_enable = false;
};

struct CommandItemOptions {
    std::optional<OutputTemplate> output_template;
    std::optional<OutputRegexFilter> output_regex_filter;
    std::optional<ExecHomeDir> exec_home_dir;
};

// The options of a command item from its `request_options` text: a text that
// is no JSON object gives none, and an option that does not read is left out
// without an error.
CommandItemOptions read_command_item_options(const std::optional<std::string>& request_options);

CORVANTA_RECORD_SCHEMA(OutputTemplate);
CORVANTA_RECORD_SCHEMA(OutputRegexFilter);
CORVANTA_RECORD_SCHEMA(ExecHomeDir);

}
