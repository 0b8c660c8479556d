/*
 * Extracts lists of values from a page, by CSS selector or by regular expression. The CSS path
 * parses the selector before the page, then asks for a value per selected element, where the text
 * filter comes first and the choice between attribute and text second. The regex rules return
 * whole texts, matches, first groups or a replaced text. Finding nothing gives an empty list, not
 * an error; errors are kept for bad selectors or patterns, failed parsing and too much text.
 */
#include "services/requests/scraping_rules.hpp"

#include "services/requests/css_selector.hpp"
#include "services/requests/regex_dialect.hpp"
#include "services/requests/rule_text.hpp"
#include "services/text/html_document.hpp"

namespace corvanta::requests {

using text::HtmlDocument;

namespace {

// Makes a blank option count the same as a missing one.
bool present_and_not_blank(const OptionalText& text)
{
    return text && !is_blank(*text);
}

Result<UserRegex> compile_for_rule(std::string_view pattern)
{
    auto regex = UserRegex::compile(pattern);
    if (!regex)
        return fail("Failed to apply Regex filter: " + regex.error().message);
    return regex;
}

}

Result<std::vector<std::string>> select_by_css(std::string_view html, std::string_view selector, bool as_fragment,
                                               const OptionalText& filter_text, const OptionalText& return_attribute,
                                               const OptionalText& return_attribute_text)
{
    // A blank selector selects all elements below body.
    auto selectors = css::parse_selector_list(is_blank(selector) ? std::string_view("body *") : selector);
    if (!selectors)
        return fail("Invalid CSS selector provided");
    HtmlDocument document = TRY(HtmlDocument::parse(html, {.input = as_fragment ? text::HtmlInput::BodyFragment : text::HtmlInput::Document}));
    std::vector<std::string> values;
    std::size_t total = 0;
    for (int element : css::select(document, *selectors)) {
        // No value means the element was filtered out or had nothing to give, so the list can be
        // shorter than the selection.
        auto value = css_element_value(document, element, filter_text, return_attribute, return_attribute_text);
        if (!value)
            continue;
        // Each element's text holds its descendants' text, so a broad selector
        // on a deep page multiplies the page; the sum is kept bounded.
        total += value->size();
        // Going over the limit fails the whole rule rather than cutting the list short; a sum
        // exactly at the limit passes. The shift turns bytes into MiB.
        if (total > kMaxSelectedTextBytes)
            return fail("the selected elements hold more than " + std::to_string(kMaxSelectedTextBytes >> 20) + " MiB of text");
        values.push_back(std::move(*value));
    }
    return values;
}

std::optional<std::string> css_element_value(const HtmlDocument& document, int element, const OptionalText& filter_text,
                                             const OptionalText& return_attribute,
                                             const OptionalText& return_attribute_text)
{
    // The element is an index into the document's list and must be in range.
    const std::string& name = document.elements()[std::size_t(element)].name;
    // These give no value even when one of their attributes is asked for.
    if (name == "link" || name == "style" || name == "script")
        return std::nullopt;
    bool filtered = present_and_not_blank(filter_text);
    // The text is only needed for the filter or as the value itself.
    std::string text = filtered || !present_and_not_blank(return_attribute) ? document.text_of(element) : std::string();
    // The filter looks at the element's text even when an attribute is what gets returned.
    if (filtered && !contains_ignoring_case(text, *filter_text))
        return std::nullopt;
    return element_rule_value(document, element, return_attribute, return_attribute_text, text);
}

// Gives the attribute when one is named, otherwise the text passed in. The attribute filter has no
// effect on text values.
std::optional<std::string> element_rule_value(const HtmlDocument& document, int element,
                                              const OptionalText& return_attribute,
                                              const OptionalText& return_attribute_text, std::string_view text)
{
    if (present_and_not_blank(return_attribute)) {
        auto value = document.attribute(element, *return_attribute);
        if (!value)
            return std::nullopt;
        // Tested for presence, not blankness: an empty filter accepts any value, while a single
        // space must occur in it.
        if (return_attribute_text && !contains_ignoring_case(*value, *return_attribute_text))
            return std::nullopt;
        // An attribute that is present but empty still gives an empty string, whereas empty text
        // below gives no value.
        return std::string(*value);
    }
    if (text.empty())
        return std::nullopt;
    return std::string(text);
}

// A test on the whole text: it comes back unchanged as the one value when the pattern occurs, and
// a blank pattern lets it through.
Result<std::vector<std::string>> apply_regex_find_rule(std::string_view text, std::string_view pattern)
{
    if (is_blank(pattern))
        return std::vector<std::string>{std::string(text)};
    auto regex = TRY(compile_for_rule(pattern));
    if (!regex.is_found_in(text))
        return std::vector<std::string>{};
    return std::vector<std::string>{std::string(text)};
}

Result<std::vector<std::string>> apply_regex_match_rule(std::string_view text, std::string_view pattern)
{
    auto regex = TRY(compile_for_rule(pattern));
    // A blank pattern has no special meaning here. An empty one matches at each position, so "ab"
    // gives three empty strings.
    return regex.match_texts(text);
}

Result<std::vector<std::string>> apply_regex_match_group_rule(std::string_view text, std::string_view pattern)
{
    auto regex = TRY(compile_for_rule(pattern));
    std::vector<std::string> values;
    regex.for_each_match(text, [&](const UserRegex::Match& match) {
        // With id=(\d+), "id=7 id=42" gives 7 and 42. A pattern without groups gives nothing, and
        // a match whose first group took no part is skipped, but a group that matched empty adds
        // an empty string.
        if (match.groups.size() > 1 && match.groups[1])
            values.emplace_back(*match.groups[1]);
    });
    return values;
}

Result<std::vector<std::string>> apply_regex_replace_rule(std::string_view text, const OptionalText& replace,
                                                          std::string_view pattern)
{
    if (is_blank(pattern))
        return std::vector<std::string>{std::string(text)};
    // Compiled directly rather than through compile_for_rule, because the message names the
    // replace filter.
    auto regex = UserRegex::compile(pattern);
    if (!regex)
        return fail("Failed to apply Regex replace filter: " + regex.error().message);
    // The result is one value even without a match, when it equals the input. A missing
    // replacement deletes the matches.
    return std::vector<std::string>{regex->replace_all(text, replace.value_or(std::string()))};
}

}
