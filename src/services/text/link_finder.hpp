#pragma once
// Finds the links of a text: addresses that carry a scheme ("scheme://...")
// and e-mail addresses whose domain has a dot, in text order.
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::text {

std::vector<std::string> find_links(std::string_view text);

}
