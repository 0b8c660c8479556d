// XML to JSON and JSON to XML.
#include "services/convert/converters.hpp"
#include "services/convert/json_text.hpp"
#include "services/convert/converter_text.hpp"
#include "services/convert/xml_writer.hpp"

#include <pugixml.hpp>

namespace corvanta::convert {

namespace {

using nlohmann::json;

std::string_view local_name(std::string_view name)
{
    size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Namespace declarations keep their whole name; other prefixes are dropped.
std::string attribute_key(std::string_view name)
{
    if (name == "xmlns" || name.starts_with("xmlns:"))
        return "@" + std::string(name);
    return "@" + std::string(local_name(name));
}

bool is_text(const pugi::xml_node& node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

Result<json> element_to_json(const pugi::xml_node& element, int depth)
{
    if (depth > max_nesting_depth)
        return fail("nesting deeper than " + std::to_string(max_nesting_depth) + " levels");
    json object = json::object();
    for (const auto& attribute : element.attributes())
        object[attribute_key(attribute.name())] = attribute.value();
    for (const auto& child : element.children()) {
        // A later child or text piece of the same name replaces the earlier one.
        if (child.type() == pugi::node_element)
            object[std::string(local_name(child.name()))] = TRY(element_to_json(child, depth + 1));
        else if (is_text(child))
            object["$text"] = child.value();
    }
    return object;
}

// The document's one element as an object, or its bare text when it has none.
Result<json> document_to_json(const pugi::xml_document& document)
{
    pugi::xml_node root;
    std::string text;
    for (const auto& child : document.children()) {
        if (child.type() == pugi::node_element) {
            if (root)
                return fail("Invalid XML: more than one root element");
            root = child;
        } else if (is_text(child)) {
            text += child.value();
        }
    }
    if (root && !trim_unicode(text).empty())
        return fail("Invalid XML: text outside the root element");
    if (!root && text.empty())
        return fail("Invalid XML: no root element");
    if (!root)
        return json(text);
    auto value = element_to_json(root, 1);
    if (!value)
        return fail("Invalid XML: " + value.error().message);
    return value;
}

}

Result<std::string> convert_xml_to_json(std::string_view text)
{
    // No entity expansion beyond the predefined and numeric references: a
    // document type's own entities stay as written, so entity bombs stay small.
    pugi::xml_document document;
    unsigned options = pugi::parse_default | pugi::parse_fragment;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!parsed)
        return fail("Invalid XML: " + std::string(parsed.description()) + " at "
            + line_and_column(text, static_cast<size_t>(parsed.offset)));
    return write_json_output(TRY(document_to_json(document)));
}

Result<std::string> convert_json_to_xml(std::string_view text)
{
    auto written = write_xml(TRY(read_json_input(text)));
    if (!written)
        return fail("Failed to serialize to XML: " + written.error().message);
    return written;
}

}
