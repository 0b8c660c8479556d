#pragma once
// The five scraping rules: one CSS selection over HTML and four regular
// expression steps. Each maps texts to a list of texts or fails with a message.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.hpp"

namespace corvanta::text {
class HtmlDocument;
}

namespace corvanta::requests {

using OptionalText = std::optional<std::string>;

inline constexpr std::size_t kMaxSelectedTextBytes = 64u << 20;

// Values of the selected elements in document order; fails with
// "Invalid CSS selector provided", or when the page nests deeper than browsers
// allow or the values would exceed kMaxSelectedTextBytes. A blank selector
// means "body *".
Result<std::vector<std::string>> select_by_css(std::string_view html, std::string_view selector, bool as_fragment,
                                               const OptionalText& filter_text, const OptionalText& return_attribute,
                                               const OptionalText& return_attribute_text);

// Nothing for link, style and script elements, for text without filter_text,
// and for an empty text when no attribute is asked for.
std::optional<std::string> css_element_value(const text::HtmlDocument& document, int element, const OptionalText& filter_text,
                                             const OptionalText& return_attribute,
                                             const OptionalText& return_attribute_text);

std::optional<std::string> element_rule_value(const text::HtmlDocument& document, int element,
                                              const OptionalText& return_attribute,
                                              const OptionalText& return_attribute_text, std::string_view text);

Result<std::vector<std::string>> apply_regex_find_rule(std::string_view text, std::string_view pattern);
Result<std::vector<std::string>> apply_regex_match_rule(std::string_view text, std::string_view pattern);
Result<std::vector<std::string>> apply_regex_match_group_rule(std::string_view text, std::string_view pattern);
Result<std::vector<std::string>> apply_regex_replace_rule(std::string_view text, const OptionalText& replace,
                                                          std::string_view pattern);

}
