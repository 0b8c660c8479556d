#pragma once
// The rules that admit a message from a page to the back end, and the reply
// envelope the page's bridge turns into a resolved value or a rejection.
#include "context/permissions.hpp"
#include "support/result.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvanta::context {

// What a page sends: the per-load token, whether it came from the top frame,
// the command name and its JSON arguments.
struct BridgeMessage {
    std::string token;
    bool top_frame = false;
    std::string command;
    nlohmann::json args = nlohmann::json::object();
};

// A message longer than this is refused unread; a clip image sent as bytes
// stays far below it.
inline constexpr std::size_t max_bridge_message_bytes = 256u << 20;

// What the native side knows for itself about the sending view; the page's
// own claims about its window are never used.
struct BridgeSender {
    std::string view_label;
    std::string load_token;
    bool own_scheme = false;
};

// Reads a message once. Too long or nested deeper than the records' limit
// (anything deeper could only exhaust the stack later) is refused before
// parsing.
Result<BridgeMessage> parse_bridge_message(std::string_view json, std::size_t max_bytes = max_bridge_message_bytes);

// Refuses, with the ACL text, messages from subframes, without the view's
// current token, from pages outside the program's scheme, and plugin commands
// not granted to the sending view's label.
Status admit_bridge_message(const CommandPermissionTable& table, const BridgeSender& sender, const BridgeMessage& message);

// {"ok":true,"value":...} or {"ok":false,"error":"..."}. A value is the
// command's own JSON writing and goes in as it is.
std::string reply_envelope(bool ok, std::string_view json_or_error);

// Compact JSON text; invalid UTF-8 in strings becomes U+FFFD instead of failing.
std::string json_text(const nlohmann::json& value);

// A fresh random token for one page load (hex, 32 characters).
std::string new_load_token();

}
