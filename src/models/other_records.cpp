/*
 * Holds the field tables of several small, unrelated records, and a check that the stored
 * templates text can be read. The check uses the same reader and the Template table, so a change
 * to that table also changes which texts pass.
 */
#include "models/other_records.hpp"

#include "models/record_fields.hpp"
#include "models/records_json.hpp"

namespace corvanta::models {

// Keys are spelled out because they can differ from the member names, as with keyCode and
// namespace.
CORVANTA_DEFINE_SCHEMA(RecordedKeys, "RecordedKeys",
    field<&RecordedKeys::ctrl>("ctrl"),
    field<&RecordedKeys::shift>("shift"),
    field<&RecordedKeys::alt>("alt"),
    field<&RecordedKeys::meta>("meta"),
    field<&RecordedKeys::code>("code"),
    field<&RecordedKeys::key_code>("keyCode"))

CORVANTA_DEFINE_SCHEMA(Translation, "Translation",
    field<&Translation::key>("key"),
    field<&Translation::name_space>("namespace"),
    field<&Translation::language>("language"),
    field<&Translation::text>("text"))

CORVANTA_DEFINE_SCHEMA(Template, "Template",
    field<&Template::id>("id"),
    field<&Template::name>("name"),
    field<&Template::value>("value"))

CORVANTA_DEFINE_SCHEMA(UpdateInfo, "UpdateInfo",
    field<&UpdateInfo::filename>("filename"),
    field<&UpdateInfo::ok>("ok"),
    field<&UpdateInfo::asset>("asset"))

CORVANTA_DEFINE_SCHEMA(ErrorReportResponse, "ErrorReportResponse",
    field<&ErrorReportResponse::code>("code"))

CORVANTA_DEFINE_SCHEMA(WindowPosition, "WindowPosition",
    field<&WindowPosition::x>("x"),
    field<&WindowPosition::y>("y"))

CORVANTA_DEFINE_SCHEMA(WindowSize, "WindowSize",
    field<&WindowSize::width>("width"),
    field<&WindowSize::height>("height"))

Status check_global_templates_text(std::string_view text)
{
    // Empty text is not valid JSON, so it has to be accepted before parsing.
    if (text.empty())
        return {};
    // The parsed list is thrown away; only a failure matters, and TRY returns it to the caller.
    TRY(from_json_text<std::vector<Template>>(text));
    return {};
}

}
