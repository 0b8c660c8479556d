#pragma once
// JSON as XML, the reverse of how XML is read into JSON: members named "@x"
// become attributes, "$text" the element's text, other members child
// elements, array elements repeated elements of the member's name.
#include "support/result.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace corvanta::convert {

// A document under the root element "root". Keys that are no XML name are
// written as <item key="...">; nulls as empty elements. Fails for characters
// that XML 1.0 cannot carry.
Result<std::string> write_xml(const nlohmann::json& value);

}
