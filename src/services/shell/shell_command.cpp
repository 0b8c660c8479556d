/*
 * Runs a command line through the shell and shapes what it printed into the answer.
 * run_shell_command wraps execute_shell_command, which hands the text to run_and_collect and then
 * decodes, trims, filters and fills a template, in that order. Text on standard error turns the
 * run into a failure before the filter or template is reached. The two apply functions work on
 * plain text and start nothing.
 */
#include "services/shell/shell_command.hpp"

#include <filesystem>

#include "platform/folders.hpp"
#include "services/http/text_decoding.hpp"
#include "services/requests/regex_dialect.hpp"
#include "services/requests/rule_text.hpp"
#include "services/shell/process.hpp"

namespace corvanta::shell {

namespace {

constexpr std::string_view kPlaceholder = "{{output}}";
// Per stream: past this the command is ended and what it wrote so far is
// answered with kCutNote after it, instead of filling memory without end.
constexpr std::size_t kMaxStreamBytes = 64u * 1024u * 1024u;
constexpr std::string_view kCutNote = "\n\n[The output reached 64 MiB, so the command was ended here.]";

template<typename Option>
bool enabled(const std::optional<Option>& option)
{
    return option && option->is_enable;
}

// An enabled folder option is used as given, even when empty; otherwise the
// home folder, or the unexpanded "$HOME" when there is none (the start then fails).
std::filesystem::path working_folder(const std::optional<models::ExecHomeDir>& home)
{
    if (enabled(home))
        return home->value;
    return platform::home_folder().value_or(std::filesystem::path("$HOME"));
}

std::string decoded_and_trimmed(const std::string& bytes)
{
    return std::string(requests::trim_white_space(http::utf8_lossy(bytes)));
}

}

Result<std::string> apply_output_regex_filter(std::string_view output, std::string_view pattern)
{
    auto regex = requests::UserRegex::compile(pattern);
    if (!regex)
        return fail("Failed to apply Regex filter: " + regex.error().message);
    std::string joined;
    bool any = false;
    regex->for_each_match(output, [&](const requests::UserRegex::Match& match) {
        // Passes over a match when the pattern has no group or group 1 took no part in it, as when
        // "(a)|b" matches "b".
        if (match.groups.size() < 2 || !match.groups[1])
            return;
        // A group that matched empty text still sets any, so the answer can then be empty instead
        // of falling back to the whole output.
        if (any)
            joined += ' ';
        joined += *match.groups[1];
        any = true;
    });
    if (!any)
        return std::string(output);
    return std::string(requests::trim_white_space(joined));
}

std::string apply_output_template(std::string_view output, std::string_view output_template)
{
    std::string result;
    std::size_t copied = 0;
    // Only the template is searched, so a placeholder inside the output stays as it is. For
    // "[{{output}}]" and "x", find gives 1, copied becomes 11, and the tail "]" completes "[x]".
    for (std::size_t at = output_template.find(kPlaceholder); at != std::string_view::npos;
         at = output_template.find(kPlaceholder, copied)) {
        result.append(output_template.substr(copied, at - copied));
        result.append(output);
        copied = at + kPlaceholder.size();
    }
    // Each replacement moves copied past a placeholder, so 0 means that none was found.
    if (copied == 0)
        return std::string(output);
    result.append(output_template.substr(copied));
    return result;
}

Result<std::string> execute_shell_command(std::string_view command, const std::optional<models::ExecHomeDir>& home,
                                          const std::optional<models::OutputTemplate>& output_template,
                                          const std::optional<models::OutputRegexFilter>& output_regex_filter)
{
    auto run = run_and_collect({"/bin/sh", "-c", std::string(command)}, working_folder(home), kMaxStreamBytes);
    if (!run)
        return fail("Failed to execute command: " + run.error().message);
    std::string_view note = run->cut_short ? kCutNote : std::string_view();
    // Whatever is left here after trimming fails the run; a lone newline on standard error does
    // not.
    std::string error_text = decoded_and_trimmed(run->standard_error);
    // Frees the raw bytes, up to 64 MiB, before the other stream is decoded.
    run->standard_error = {};
    std::string output = decoded_and_trimmed(run->standard_output);
    run->standard_output = {};
    // The exit status is left alone: tools such as grep answer 1 for "no match".
    if (!error_text.empty())
        return fail("Error: " + error_text + "\n" + output + std::string(note));
    // The filter runs before the template, so the pattern never sees the template's own text.
    if (enabled(output_regex_filter) && !output_regex_filter->value.empty())
        output = TRY(apply_output_regex_filter(output, output_regex_filter->value));
    if (enabled(output_template))
        output = apply_output_template(output, output_template->value);
    // Added last, so the filter cannot drop the note and the template cannot move it.
    output.append(note);
    return output;
}

Result<std::string> run_shell_command(std::string_view exec_cmd, const std::optional<models::ExecHomeDir>& exec_home_dir,
                                      const std::optional<models::OutputTemplate>& output_template,
                                      const std::optional<models::OutputRegexFilter>& output_regex_filter)
{
    try {
        return execute_shell_command(exec_cmd, exec_home_dir, output_template, output_regex_filter);
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

}
