#include "services/convert/format_convert.hpp"

#include "services/convert/converters.hpp"
#include "services/convert/converter_text.hpp"

#include <array>
#include <exception>

namespace corvanta::convert {

namespace {

using Converter = Result<std::string> (*)(std::string_view);

struct Conversion {
    std::string_view name;
    Converter converter;
    // Put before the converter's message; empty for converters that do not fail.
    std::string_view failure_prefix;
};

template<std::string (*convert)(std::string_view)>
Result<std::string> never_fails(std::string_view text)
{
    return convert(text);
}

constexpr std::array<Conversion, 16> conversions{{
    {"csv_to_json", convert_csv_to_json, "CSV to JSON conversion failed: "},
    {"json_to_csv", convert_json_to_csv, "JSON to CSV conversion failed: "},
    {"yaml_to_json", convert_yaml_to_json, "YAML to JSON conversion failed: "},
    {"json_to_yaml", convert_json_to_yaml, "JSON to YAML conversion failed: "},
    {"markdown_to_html", never_fails<convert_markdown_to_html>, ""},
    {"html_to_markdown", never_fails<convert_html_to_markdown>, ""},
    {"html_to_text", never_fails<convert_html_to_text>, "HTML to Text conversion failed: "},
    {"markdown_to_text", never_fails<convert_markdown_to_text>, "Markdown to Text conversion failed: "},
    {"html_to_react", never_fails<convert_html_to_react>, ""},
    {"xml_to_json", convert_xml_to_json, "XML to JSON conversion failed: "},
    {"json_to_xml", convert_json_to_xml, "JSON to XML conversion failed: "},
    {"toml_to_json", convert_toml_to_json, "TOML to JSON conversion failed: "},
    {"json_to_toml", convert_json_to_toml, "JSON to TOML conversion failed: "},
    {"csv_to_table", convert_csv_to_table, "CSV to Table conversion failed: "},
    {"json_to_table", convert_json_to_table, "JSON to Table conversion failed: "},
    {"html_to_react_components", never_fails<convert_html_to_react_components>,
        "HTML to React Component conversion failed: "},
}};

// The list that the rejection names; the component conversion is accepted
// but has never been part of it.
constexpr std::string_view listed_types = "csv_to_json, json_to_csv, yaml_to_json, json_to_yaml, markdown_to_html, "
                                          "html_to_markdown, html_to_text, markdown_to_text, html_to_react, xml_to_json, "
                                          "json_to_xml, toml_to_json, json_to_toml, csv_to_table, json_to_table";

// Answers travel as JSON strings, so they must be valid UTF-8 even when the
// input was not (readers may quote broken input in their messages).
Result<std::string> run(const Conversion& conversion, std::string_view text)
{
    try {
        auto converted = conversion.converter(text);
        if (!converted)
            return fail(valid_utf8(std::string(conversion.failure_prefix) + converted.error().message));
        return valid_utf8(*converted);
    } catch (const std::exception& error) {
        // Only resource exhaustion gets here; it must not cross the command boundary.
        return fail(valid_utf8(std::string(conversion.failure_prefix) + error.what()));
    }
}

}

Result<std::string> format_convert(std::string_view text, std::string_view conversion_type)
{
    if (trim_unicode(text).empty())
        return fail(ErrorKind::Invalid, "Input text cannot be empty");
    for (const auto& conversion : conversions) {
        if (conversion.name == conversion_type)
            return run(conversion, text);
    }
    return fail(ErrorKind::Invalid, valid_utf8("Unsupported conversion type: '" + std::string(conversion_type)
            + "'. Available types: " + std::string(listed_types)));
}

}
