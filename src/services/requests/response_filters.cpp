/*
 * Runs the configured filters over a response body, each taking a text and giving a new text or a
 * message for the user. The chain skips disabled steps and feeds each result to the next through a
 * dispatcher that picks the filter by its type. The two path filters read the text as JSON and
 * fail when nothing is found, whereas the regex filters succeed without a match. Patterns and
 * documents are parsed anew on each call, so no state is kept between steps.
 */
#include "services/requests/response_filters.hpp"

#include <nlohmann/json.hpp>

#include "services/requests/dot_path.hpp"
#include "services/requests/json_depth.hpp"
#include "services/requests/json_path.hpp"
#include "services/requests/regex_dialect.hpp"

namespace corvanta::requests {

namespace {

using nlohmann::json;

// A string comes out without quotes or escapes and a null as the word Empty; other values become
// compact JSON.
Result<std::string> dot_path_value_text(const json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return std::string("Empty");
    // dump() throws when a string within the value is not valid UTF-8.
    try {
        return value.dump();
    } catch (const json::exception& error) {
        return fail("Failed to serialize JSON from Dot Path filter: " + std::string(error.what()));
    }
}

}

Result<std::string> apply_dot_path_filter(std::string_view text, std::string_view path)
{
    auto result = dot_path_get(text, path);
    if (auto* fault = std::get_if<DotPathFault>(&result))
        return fail("Failed to apply Dot Path filter: " + fault->kind);
    // An empty optional means the path led nowhere, which differs from a JSON null that was found.
    const auto& found = std::get<std::optional<json>>(result);
    if (!found)
        return fail("No value found at the specified path.");
    return dot_path_value_text(*found);
}

Result<std::string> apply_json_path_filter(std::string_view text, std::string_view expression)
{
    // Checked before parsing, because dump() further down recurses once per nesting level.
    if (json_too_deep_at(text))
        return fail("Failed to parse input as JSON: arrays and objects nest more than " + std::to_string(kMaxJsonDepth)
                    + " levels deep");
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        return fail("Failed to parse input as JSON: " + std::string(error.what()));
    }
    auto values = json_path_query(document, expression);
    if (!values)
        return fail("Failed to apply JSON Path filter: " + values.error().message);
    if (values->empty())
        return fail("No value found at the specified path for JsonPath filter");
    try {
        // A single match is written bare, several as an array: 5 alone gives 5, while 1 and 2 give
        // [1,2]. Strings keep their quotes here, unlike in the Dot Path filter.
        return values->size() == 1 ? values->front().dump() : json(*values).dump();
    } catch (const json::exception& error) {
        return fail("Failed to serialize the result from JSON Path: " + std::string(error.what()));
    }
}

Result<std::string> apply_regex_filter(std::string_view text, std::string_view pattern)
{
    auto regex = UserRegex::compile(pattern);
    if (!regex)
        return fail("Failed to apply Regex filter: " + regex.error().message);
    std::string out;
    // A flag rather than a test for empty output, since the first match may itself be empty and
    // still needs a space after it. Without a match the result is an empty text.
    bool first = true;
    regex->for_each_match(text, [&](const UserRegex::Match& match) {
        if (!first)
            out += ' ';
        out += *match.groups[0];
        first = false;
    });
    return out;
}

Result<std::string> apply_regex_replace_filter(std::string_view text, std::optional<std::string_view> replacement,
                                               std::string_view pattern)
{
    auto regex = UserRegex::compile(pattern);
    if (!regex)
        return fail("Failed to apply Regex replace filter: " + regex.error().message);
    // Without a replacement the matches are deleted.
    return regex->replace_all(text, replacement.value_or(std::string_view()));
}

std::string remove_quotes_filter(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Works on characters, not on JSON: the backslash of an escaped quote stays.
    for (char c : text)
        if (c != '"')
            out += c;
    return out;
}

Result<std::string> apply_filter(std::string_view text, const models::Filters& filter)
{
    using models::FilterType;
    switch (filter.filter_type) {
    case FilterType::DotPathJson:
        return apply_dot_path_filter(text, filter.value);
    case FilterType::JsonPath:
        return apply_json_path_filter(text, filter.value);
    case FilterType::Regex:
        return apply_regex_filter(text, filter.value);
    case FilterType::RegexReplace:
        return apply_regex_replace_filter(
            text, filter.replace ? std::optional<std::string_view>(*filter.replace) : std::nullopt, filter.value);
    case FilterType::RemoveQuotes:
        return remove_quotes_filter(text);
    }
    // Reached for a type outside the cases above; the text passes unchanged.
    return std::string(text);
}

FilterChainOutcome apply_filter_chain(std::string_view body, const std::vector<models::Filters>& filters)
{
    FilterChainOutcome outcome;
    outcome.text = std::string(body);
    for (const auto& filter : filters) {
        if (!filter.is_enable)
            continue;
        // Set before the filter runs, so a failing step counts as run.
        outcome.any_ran = true;
        auto result = apply_filter(outcome.text, filter);
        if (!result) {
            // The text stays as the last successful step left it, or the body when the first one
            // failed.
            outcome.failure = result.error().message;
            return outcome;
        }
        outcome.text = std::move(*result);
    }
    return outcome;
}

}
