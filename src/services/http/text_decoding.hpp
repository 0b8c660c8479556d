#pragma once
// Bytes from the network or from a child process turned into UTF-8 text; every
// malformed sequence becomes U+FFFD.
#include <optional>
#include <string>
#include <string_view>

namespace corvanta::http {

// UTF-8 with each maximal malformed subpart replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// The charset parameter of a Content-Type value, unquoted; nullopt without one.
std::optional<std::string> charset_of(std::string_view content_type);

// Decodes by a byte-order mark first, then by the encoding label (as browsers
// read labels); an absent or unknown label means UTF-8.
std::string decode_text(std::string_view bytes, std::optional<std::string_view> label);

}
