/*
 * Reads a record by one of two routes. The value functions parse with nlohmann first, so malformed
 * JSON throws there; the text functions leave parsing to from_json_text, so syntax errors come
 * back as messages too. read_value and read_text turn a failed read into an exception carrying its
 * message.
 */
#pragma once
// Reading helpers for the record tests: the message of a failed read, or ""
// when the read succeeds.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "models/records_json.hpp"

namespace corvanta::models::testing {

template<typename T>
std::string value_error(std::string_view json)
{
    auto result = from_json_value<T>(nlohmann::json::parse(json));
    return result ? std::string() : result.error().message;
}

template<typename T>
std::string text_error(std::string_view text)
{
    auto result = from_json_text<T>(text);
    return result ? std::string() : result.error().message;
}

template<typename T>
T read_value(std::string_view json)
{
    auto result = from_json_value<T>(nlohmann::json::parse(json));
    if (!result)
        throw std::runtime_error(result.error().message);
    return *result;
}

template<typename T>
T read_text(std::string_view text)
{
    auto result = from_json_text<T>(text);
    if (!result)
        throw std::runtime_error(result.error().message);
    return *result;
}

}
