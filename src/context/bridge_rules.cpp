/*
 * Takes a page's message from raw text to an admitted command and writes the reply. Parsing only
 * checks the shape and fills defaults that admission refuses, so a parsed message must still pass
 * admit_bridge_message before its command runs. The load token made here is what the sender's
 * record is compared with.
 */
#include "context/bridge_rules.hpp"

#include "support/json_depth.hpp"

#include <nlohmann/json.hpp>
#include <sys/random.h>

namespace corvanta::context {

namespace {

bool same_token(std::string_view expected, std::string_view given)
{
    // An empty expected token matches nothing, so a view without a token admits no message.
    if (expected.empty() || expected.size() != given.size())
        return false;
    // Collects the differences of all bytes instead of stopping at the first, so the time taken
    // does not show how much matched.
    unsigned char difference = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i] ^ given[i]);
    return difference == 0;
}

}

Result<BridgeMessage> parse_bridge_message(std::string_view json, std::size_t max_bytes)
{
    if (json.size() > max_bytes)
        return fail(ErrorKind::Invalid, "the message is too long");
    // The envelope is one level above the arguments.
    if (json_too_deep_at(json, max_record_nesting + 1))
        return fail(ErrorKind::Invalid, "the message is nested deeper than " + std::to_string(max_record_nesting) + " levels");
    // With exceptions off, bad JSON comes back as a discarded value.
    auto value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return fail(ErrorKind::Invalid, "the message is not a JSON object");
    auto command = value.find("cmd");
    if (command == value.end() || !command->is_string())
        return fail(ErrorKind::Invalid, "the message names no command");
    BridgeMessage message;
    message.command = command->get<std::string>();
    // A missing or mistyped token or "top" is no parse error; the defaults, empty and false, make
    // admission refuse it.
    if (auto token = value.find("token"); token != value.end() && token->is_string())
        message.token = token->get<std::string>();
    if (auto top = value.find("top"); top != value.end() && top->is_boolean())
        message.top_frame = top->get<bool>();
    // A null "args" keeps the default empty object.
    if (auto args = value.find("args"); args != value.end() && !args->is_null())
        message.args = std::move(*args);
    return message;
}

Status admit_bridge_message(const CommandPermissionTable& table, const BridgeSender& sender, const BridgeMessage& message)
{
    // All three failures give the same text, so the page does not learn which one applied.
    if (!message.top_frame || !sender.own_scheme || !same_token(sender.load_token, message.token))
        return fail(not_allowed_text(message.command));
    return check_command(table, message.command, sender.view_label, sender.own_scheme);
}

std::string json_text(const nlohmann::json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string reply_envelope(bool ok, std::string_view json_or_error)
{
    if (!ok)
        return json_text({{"ok", false}, {"error", std::string(json_or_error)}});
    // The value is pasted in unparsed, so the caller must pass one complete JSON value; json_text
    // output qualifies.
    return "{\"ok\":true,\"value\":" + std::string(json_or_error) + "}";
}

std::string new_load_token()
{
    unsigned char bytes[16];
    size_t filled = 0;
    while (filled < sizeof bytes) {
        // getrandom may deliver fewer bytes or be interrupted, so the loop goes on behind what is
        // already filled.
        ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got > 0)
            filled += static_cast<size_t>(got);
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string token;
    for (unsigned char byte : bytes) {
        // High half first: the byte 0xA7 becomes "a7".
        token += digits[byte >> 4];
        token += digits[byte & 15];
    }
    return token;
}

}
