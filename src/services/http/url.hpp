#pragma once
// Address helpers shared by every outbound request.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/result.hpp"

namespace corvanta::http {

// The absolute address in normal form, or the parser's description of the fault.
Result<std::string> parse_absolute_url(std::string_view text);

// Appends name=value pairs in application/x-www-form-urlencoded form after any
// query the address already has (before its fragment).
Result<std::string> append_query_pairs(const std::string& url,
                                       const std::vector<std::pair<std::string, std::string>>& pairs);

std::string form_urlencode(std::string_view text);

}
