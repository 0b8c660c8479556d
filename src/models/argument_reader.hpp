#pragma once
// Reads one argument of a command call by its camelCase key from the call's
// parsed argument object, with the rejection texts of the command interface:
//   invalid args `{key}` for command `{command}`: {reader's message}
#include <optional>
#include <string>
#include <string_view>

#include "models/records_json.hpp"

namespace corvanta::models {

inline std::string invalid_argument_text(std::string_view key, std::string_view command, std::string_view cause)
{
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(cause);
}

inline std::string missing_key_text(std::string_view command, std::string_view key)
{
    return "command " + std::string(command) + " missing required key " + std::string(key);
}

// A required argument; its key missing (or the arguments no object) rejects
// with the missing-key text inside the same wrapping.
template<typename T>
Result<T> read_argument(const nlohmann::json& arguments, std::string_view command, std::string_view key)
{
    auto member = arguments.is_object() ? arguments.find(key) : arguments.end();
    if (!arguments.is_object() || member == arguments.end())
        return fail(ErrorKind::Invalid, invalid_argument_text(key, command, missing_key_text(command, key)));
    auto value = from_json_value<T>(*member);
    if (!value)
        return fail(ErrorKind::Invalid, invalid_argument_text(key, command, value.error().message));
    return value;
}

// An optional argument: none when its key is missing or holds null.
template<typename T>
Result<std::optional<T>> read_optional_argument(const nlohmann::json& arguments, std::string_view command,
    std::string_view key)
{
    auto member = arguments.is_object() ? arguments.find(key) : arguments.end();
    if (!arguments.is_object() || member == arguments.end() || member->is_null())
        return std::optional<T>();
    return read_argument<T>(arguments, command, key);
}

}
