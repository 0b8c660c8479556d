#include "support/yaml_values.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <yaml-cpp/yaml.h>

namespace corvanta::yaml {

namespace {

bool matches(const std::string& text, const char* pattern)
{
    // Short scalars only reach here; these expressions cannot backtrack badly.
    return std::regex_match(text, std::regex(pattern));
}

bool is_plain_scalar(const YAML::Node& node) { return node.Tag() == "?" || node.Tag().empty(); }

nlohmann::json scalar_to_json(const YAML::Node& node)
{
    const std::string& text = node.Scalar();
    if (!is_plain_scalar(node))
        return text;
    switch (resolve_plain(text)) {
    case ScalarKind::Null:
        return nullptr;
    case ScalarKind::Bool:
        return text[0] == 't' || text[0] == 'T';
    case ScalarKind::Int: {
        int base = 10;
        std::string digits = text;
        bool negative = false;
        if (text.starts_with("0x")) { base = 16; digits = text.substr(2); }
        else if (text.starts_with("0o")) { base = 8; digits = text.substr(2); }
        else if (text[0] == '-' || text[0] == '+') { negative = text[0] == '-'; digits = text.substr(1); }
        uint64_t magnitude = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
        if (error == std::errc() && end == digits.data() + digits.size()) {
            if (!negative)
                return magnitude <= uint64_t(std::numeric_limits<int64_t>::max()) ? nlohmann::json(int64_t(magnitude)) : nlohmann::json(magnitude);
            if (magnitude <= uint64_t(std::numeric_limits<int64_t>::max()) + 1)
                return int64_t(0 - magnitude);
        }
        return std::strtod(text.c_str(), nullptr);
    }
    case ScalarKind::Float: {
        std::string lower = text;
        for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (lower.ends_with(".nan"))
            return nullptr; // JSON has no NaN
        if (lower.ends_with(".inf"))
            return nullptr; // nor infinities
        return std::strtod(text.c_str(), nullptr);
    }
    case ScalarKind::Text:
        break;
    }
    return text;
}

void emit_node(YAML::Emitter& out, const YAML::Node& node)
{
    switch (node.Type()) {
    case YAML::NodeType::Null:
    case YAML::NodeType::Undefined:
        out << YAML::Null;
        return;
    case YAML::NodeType::Scalar:
        if (!is_plain_scalar(node) && resolve_plain(node.Scalar()) != ScalarKind::Text)
            out << YAML::DoubleQuoted << node.Scalar();
        else
            out << node.Scalar();
        return;
    case YAML::NodeType::Sequence:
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

ScalarKind resolve_plain(const std::string& text)
{
    if (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL")
        return ScalarKind::Null;
    if (text == "true" || text == "True" || text == "TRUE" || text == "false" || text == "False" || text == "FALSE")
        return ScalarKind::Bool;
    if (text.size() > 64)
        return ScalarKind::Text;
    if (matches(text, "[-+]?[0-9]+|0o[0-7]+|0x[0-9a-fA-F]+"))
        return ScalarKind::Int;
    if (matches(text, "[-+]?(\\.[0-9]+|[0-9]+(\\.[0-9]*)?)([eE][-+]?[0-9]+)?|[-+]?\\.(inf|Inf|INF)|\\.(nan|NaN|NAN)"))
        return ScalarKind::Float;
    return ScalarKind::Text;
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
        for (const auto& [key, element] : value.items())
            map[key] = from_json(element);
        return map;
    }
    }
}

std::string emit(const YAML::Node& node)
{
    YAML::Emitter out;
    out.SetNullFormat(YAML::LowerNull);
    emit_node(out, node);
    return out.c_str();
}

}
