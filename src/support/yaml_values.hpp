#pragma once
// YAML 1.2 core-schema reading of yaml-cpp nodes: plain scalars resolve to
// null, booleans, integers and floats (support/yaml_scalars.hpp); quoted
// scalars always stay text.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <yaml-cpp/node/node.h>

namespace corvanta::yaml {

// A node as JSON. Integers beyond 64 bits and floats keep their value as
// closely as double allows.
nlohmann::json to_json(const YAML::Node& node);
YAML::Node from_json(const nlohmann::json& value);

// Emits a node so that reading it back gives the same kinds: text that would
// resolve to something else is double-quoted.
std::string emit(const YAML::Node& node);

}
