// YAML to JSON and JSON to YAML.
#include "services/convert/converters.hpp"
#include "services/convert/json_text.hpp"
#include "services/convert/converter_text.hpp"
#include "support/yaml_scalars.hpp"
#include "services/convert/yaml_writer.hpp"

#include <unordered_set>
#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/yaml.h>

namespace corvanta::convert {

using yaml::resolve_plain_scalar;
using yaml::yaml_scalar_value;
using yaml::YamlScalarKind;

namespace {

using nlohmann::ordered_json;

constexpr std::string_view core_tag_prefix = "tag:yaml.org,2002:";

// Reading failures are Invalid; a key that JSON cannot hold is Failed.
std::unexpected<Error> read_failure(std::string text) { return fail(ErrorKind::Invalid, std::move(text)); }

// Walks the nodes of one document: value checks the limits and the tag, untagged picks by node
// type, and sequence and mapping call value again for what they hold. The budget is shared by the
// whole walk and never refilled, so each document needs a new object.
class YamlToJson {
public:
    // Aliases share nodes, so a small text can name a huge tree; the walk
    // stops after this many values.
    explicit YamlToJson(size_t input_size) : m_budget(1'000'000 + input_size) {}

    Result<ordered_json> value(const YAML::Node& node, int depth);

private:
    Result<ordered_json> untagged(const YAML::Node& node, const std::string& tag, int depth);
    Result<ordered_json> scalar(const YAML::Node& node, const std::string& tag);
    Result<ordered_json> sequence(const YAML::Node& node, int depth);
    Result<ordered_json> mapping(const YAML::Node& node, int depth);
    Result<std::string> key_text(const YAML::Node& key);

    size_t m_budget;
};

// yaml-cpp reports "?" for a plain node without a tag and "!" for a quoted or block scalar; scalar
// relies on the latter to keep a quoted "12" a string.
bool is_untagged(const std::string& tag) { return tag.empty() || tag == "?" || tag == "!"; }

bool is_core_tag(const std::string& tag)
{
    // A standard tag outside this set, such as !!binary, is treated like a custom one and kept as
    // the key of a wrapper object.
    static const std::unordered_set<std::string> names{"str", "null", "bool", "int", "float", "seq", "map"};
    return tag.starts_with(core_tag_prefix) && names.contains(tag.substr(core_tag_prefix.size()));
}

std::string tag_display(const std::string& tag)
{
    return tag.starts_with(core_tag_prefix) ? "!!" + tag.substr(core_tag_prefix.size()) : tag;
}

Result<ordered_json> YamlToJson::value(const YAML::Node& node, int depth)
{
    if (depth > max_nesting_depth)
        return read_failure("nesting deeper than " + std::to_string(max_nesting_depth) + " levels");
    // The budget is compared before it is lowered, so a budget of n allows n values. The counter
    // wraps on the failing call, but that failure ends the walk.
    if (m_budget-- == 0)
        return read_failure("the document expands to too many values through aliases");
    const std::string& tag = node.Tag();
    if (is_untagged(tag) || is_core_tag(tag))
        return untagged(node, tag, depth);
    // JSON has no tags, so the tag becomes the only key of a wrapper: !point {x: 1} turns into
    // {"!point": {"x": 1}}. The wrapper is a level of its own, hence depth + 1, and "?" makes the
    // content read as if it had no tag.
    ordered_json tagged = ordered_json::object();
    tagged[tag_display(tag)] = TRY(untagged(node, "?", depth + 1));
    return tagged;
}

Result<ordered_json> YamlToJson::untagged(const YAML::Node& node, const std::string& tag, int depth)
{
    switch (node.Type()) {
    case YAML::NodeType::Scalar:
        return scalar(node, tag);
    case YAML::NodeType::Sequence:
        return sequence(node, depth);
    case YAML::NodeType::Map:
        return mapping(node, depth);
    // An empty value, as in "a:" with nothing after it, is no scalar node and becomes null.
    default:
        return nullptr;
    }
}

Result<ordered_json> YamlToJson::scalar(const YAML::Node& node, const std::string& tag)
{
    const std::string& text = node.Scalar();
    if (tag == "!" || tag == std::string(core_tag_prefix) + "str")
        return text;
    YamlScalarKind kind = resolve_plain_scalar(text);
    if (tag.starts_with(core_tag_prefix)) {
        std::string wanted = tag.substr(core_tag_prefix.size());
        // With !!float, 3 fits and is read as a float; with !!int, 3.5 fails. A scalar tagged
        // !!seq or !!map matches no case and fails too.
        bool fits = (wanted == "null" && kind == YamlScalarKind::Null) || (wanted == "bool" && kind == YamlScalarKind::Bool)
            || (wanted == "int" && kind == YamlScalarKind::Int)
            || (wanted == "float" && (kind == YamlScalarKind::Float || kind == YamlScalarKind::Int));
        if (!fits)
            return read_failure("invalid value '" + text + "' for tag !!" + wanted);
        if (wanted == "float")
            kind = YamlScalarKind::Float;
    }
    return yaml_scalar_value(text, kind);
}

Result<ordered_json> YamlToJson::sequence(const YAML::Node& node, int depth)
{
    ordered_json array = ordered_json::array();
    for (const auto& element : node)
        array.push_back(TRY(value(element, depth + 1)));
    return array;
}

Result<ordered_json> YamlToJson::mapping(const YAML::Node& node, int depth)
{
    ordered_json object = ordered_json::object();
    // The ordered object looks keys up linearly; a set keeps big mappings linear.
    std::unordered_set<std::string> seen;
    // nlohmann's ordered object is a vector of pairs underneath. Appending to that vector skips
    // the key search, so only the check against seen keeps a key from entering twice.
    auto& members = static_cast<std::vector<std::pair<const std::string, ordered_json>>&>(
        object.get_ref<ordered_json::object_t&>());
    for (const auto& entry : node) {
        std::string key = TRY(key_text(entry.first));
        if (!seen.insert(key).second)
            return read_failure("duplicate entry with key \"" + key + "\"");
        members.emplace_back(std::move(key), TRY(value(entry.second, depth + 1)));
    }
    return object;
}

// Numbers and booleans used as keys take their JSON spelling, so 1 and "1" in one mapping count as
// duplicates. Null, sequences, mappings and custom-tagged keys reach the failure at the end, whose
// kind is not Invalid and which therefore gets a different message prefix in convert_yaml_to_json.
Result<std::string> YamlToJson::key_text(const YAML::Node& key)
{
    const std::string& tag = key.Tag();
    if (key.Type() == YAML::NodeType::Scalar && (is_untagged(tag) || is_core_tag(tag))) {
        ordered_json value = TRY(scalar(key, tag));
        if (value.is_string())
            return value.get<std::string>();
        if (!value.is_null())
            return tidy_exponents(value.dump());
    }
    return fail("key must be a string");
}

}

Result<std::string> convert_yaml_to_json(std::string_view text)
{
    std::vector<YAML::Node> documents;
    // DeepRecursion derives from YAML::Exception, so its handler has to come first. Marks count
    // lines and columns from 0, hence the + 1 in the messages.
    try {
        documents = YAML::LoadAll(std::string(text));
    } catch (const YAML::DeepRecursion& error) {
        return fail("Invalid YAML: nesting deeper than " + std::to_string(error.depth()) + " levels at line "
            + std::to_string(error.mark.line + 1) + ", column " + std::to_string(error.mark.column + 1));
    } catch (const YAML::Exception& error) {
        if (error.mark.is_null())
            return fail("Invalid YAML: " + error.msg);
        return fail("Invalid YAML: " + error.msg + " at line " + std::to_string(error.mark.line + 1) + ", column "
            + std::to_string(error.mark.column + 1));
    }
    if (documents.size() > 1)
        return fail("Invalid YAML: deserializing from YAML containing more than one document is not supported");
    // Text without a document, such as an empty input, converts to null.
    ordered_json value = nullptr;
    if (!documents.empty()) {
        auto converted = YamlToJson(text.size()).value(documents.front(), 0);
        if (!converted && converted.error().kind == ErrorKind::Invalid)
            return fail("Invalid YAML: " + converted.error().message);
        if (!converted)
            return fail("Failed to serialize to JSON: " + converted.error().message);
        value = std::move(*converted);
    }
    return write_json_output(value);
}

Result<std::string> convert_json_to_yaml(std::string_view text)
{
    return write_yaml(TRY(read_json_input(text)));
}

}
