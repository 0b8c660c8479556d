/*
 * Converts between yaml-cpp nodes and JSON values, and writes nodes out as YAML text. A node's tag
 * carries the difference between plain and quoted text through all of it: to_json resolves plain
 * scalars only, from_json tags its strings as not plain, and emit_node puts quotes around such
 * text where it would otherwise read back as another kind.
 */
#include "support/yaml_values.hpp"

#include "support/yaml_scalars.hpp"

#include <nlohmann/json.hpp>
#include <yaml-cpp/yaml.h>

namespace corvanta::yaml {

namespace {

// The yaml-cpp parser tags plain scalars "?" and quoted ones "!". A node built in code without a
// tag counts as plain; one with an explicit tag does not.
bool is_plain_scalar(const YAML::Node& node) { return node.Tag() == "?" || node.Tag().empty(); }

nlohmann::json scalar_to_json(const YAML::Node& node)
{
    const std::string& text = node.Scalar();
    if (!is_plain_scalar(node))
        return text;
    return nlohmann::json(yaml_scalar_value(text, resolve_plain_scalar(text)));
}

void emit_node(YAML::Emitter& out, const YAML::Node& node)
{
    switch (node.Type()) {
    case YAML::NodeType::Null:
    case YAML::NodeType::Undefined:
        out << YAML::Null;
        return;
    case YAML::NodeType::Scalar:
        // A quoted 12 would read back as an integer if written bare, so it is quoted again. A
        // plain 12 and a quoted hello need no forced quotes.
        if (!is_plain_scalar(node) && resolve_plain_scalar(node.Scalar()) != YamlScalarKind::Text)
            out << YAML::DoubleQuoted << node.Scalar();
        else
            out << node.Scalar();
        return;
    case YAML::NodeType::Sequence:
        // YAML has no block form for an empty collection, so it is written in flow style as [],
        // and an empty map below as {}.
        if (node.size() == 0) { out << YAML::Flow << YAML::BeginSeq << YAML::EndSeq; return; }
        out << YAML::BeginSeq;
        for (const auto& element : node)
            emit_node(out, element);
        out << YAML::EndSeq;
        return;
    case YAML::NodeType::Map:
        if (node.size() == 0) { out << YAML::Flow << YAML::BeginMap << YAML::EndMap; return; }
        out << YAML::BeginMap;
        for (const auto& entry : node) {
            out << YAML::Key;
            emit_node(out, entry.first);
            out << YAML::Value;
            emit_node(out, entry.second);
        }
        out << YAML::EndMap;
        return;
    }
}

}

nlohmann::json to_json(const YAML::Node& node)
{
    switch (node.Type()) {
    case YAML::NodeType::Scalar:
        return scalar_to_json(node);
    case YAML::NodeType::Sequence: {
        auto array = nlohmann::json::array();
        for (const auto& element : node)
            array.push_back(to_json(element));
        return array;
    }
    case YAML::NodeType::Map: {
        auto object = nlohmann::json::object();
        // Keys are reduced to their scalar text, so a plain 1 and a quoted "1" name the same
        // member and the later entry wins.
        for (const auto& entry : node)
            object[entry.first.Scalar()] = to_json(entry.second);
        return object;
    }
    default:
        return nullptr;
    }
}

YAML::Node from_json(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return YAML::Node(YAML::NodeType::Null);
    case nlohmann::json::value_t::boolean:
        return YAML::Node(value.get<bool>() ? "true" : "false");
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        // Left without a tag, the number counts as plain: 12 is written bare and resolves to an
        // integer again.
        return YAML::Node(value.dump());
    case nlohmann::json::value_t::string: {
        YAML::Node text(value.get<std::string>());
        text.SetTag("!"); // stays text when written
        return text;
    }
    case nlohmann::json::value_t::array: {
        YAML::Node sequence(YAML::NodeType::Sequence);
        for (const auto& element : value)
            sequence.push_back(from_json(element));
        return sequence;
    }
    default: {
        YAML::Node map(YAML::NodeType::Map);
        // nlohmann::json keeps its members sorted by key, so the map is filled in that order.
        for (const auto& [key, element] : value.items())
            map[key] = from_json(element);
        return map;
    }
    }
}

std::string emit(const YAML::Node& node)
{
    YAML::Emitter out;
    // yaml-cpp writes null as ~ by default; this makes it the word null.
    out.SetNullFormat(YAML::LowerNull);
    emit_node(out, node);
    return out.c_str();
}

}
