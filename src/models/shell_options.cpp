/*
 * Reads a command item's options leniently: the text is first parsed into a plain JSON tree, then
 * each option is converted from it separately. One option that fails to convert therefore leaves
 * the other two intact.
 */
#include "models/shell_options.hpp"

#include "models/record_fields.hpp"
#include "models/records_json.hpp"

namespace corvanta::models {

CORVANTA_DEFINE_SCHEMA(OutputTemplate, "OutputTemplate",
    field<&OutputTemplate::value>("value"),
    field<&OutputTemplate::is_enable>("isEnable"))

CORVANTA_DEFINE_SCHEMA(OutputRegexFilter, "OutputRegexFilter",
    field<&OutputRegexFilter::value>("value"),
    field<&OutputRegexFilter::is_enable>("isEnable"))

CORVANTA_DEFINE_SCHEMA(ExecHomeDir, "ExecHomeDir",
    field<&ExecHomeDir::value>("value"),
    field<&ExecHomeDir::is_enable>("isEnable"))

namespace {

template<typename T>
std::optional<T> option_at(const nlohmann::json& object, std::string_view key)
{
    auto member = object.find(key);
    // A missing key and an explicit null mean the same: no option.
    if (member == object.end() || member->is_null())
        return std::nullopt;
    auto option = from_json_value<T>(*member);
    return option ? std::optional<T>(std::move(*option)) : std::nullopt;
}

}

CommandItemOptions read_command_item_options(const std::optional<std::string>& request_options)
{
    // from_json_text also requires end_document() to succeed, so a failure after the object's end
    // discards all three options, not just one.
    auto object = from_json_text<nlohmann::json>(request_options.value_or(""));
    if (!object || !object->is_object())
        return {};
    return CommandItemOptions {
        option_at<OutputTemplate>(*object, "outputTemplate"),
        option_at<OutputRegexFilter>(*object, "outputRegexFilter"),
        option_at<ExecHomeDir>(*object, "execHomeDir"),
    };
}

}
