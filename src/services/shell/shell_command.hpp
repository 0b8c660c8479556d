#pragma once
// A command item's run: the text through /bin/sh -c, its output trimmed,
// optionally narrowed by a regex (group 1 of every match) and put into a template.
#include <optional>
#include <string>
#include <string_view>

#include "models/shell_options.hpp"
#include "support/result.hpp"

namespace corvanta::shell {

// Blocks until the process has ended (callers run it on the blocking pool).
// The error is the message text the user sees: "Failed to execute command: {}",
// "Error: {}\n{}" or "Failed to apply Regex filter: {}".
Result<std::string> execute_shell_command(std::string_view command, const std::optional<models::ExecHomeDir>& home,
                                          const std::optional<models::OutputTemplate>& output_template,
                                          const std::optional<models::OutputRegexFilter>& output_regex_filter);

// The body of run_shell_command: the same run, with anything thrown on the way
// turned into its text, so that nothing crosses the command boundary.
Result<std::string> run_shell_command(std::string_view exec_cmd, const std::optional<models::ExecHomeDir>& exec_home_dir,
                                      const std::optional<models::OutputTemplate>& output_template,
                                      const std::optional<models::OutputRegexFilter>& output_regex_filter);

// Group 1 of every match joined by one space and trimmed; the output unchanged
// when no match gave a group.
Result<std::string> apply_output_regex_filter(std::string_view output, std::string_view pattern);

// Every "{{output}}" replaced; a template without it leaves the output as it is.
std::string apply_output_template(std::string_view output, std::string_view output_template);

}
