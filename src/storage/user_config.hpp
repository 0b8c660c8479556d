#pragma once
// The small YAML file beside the default data folder that can move the data
// folder elsewhere (custom_db_path) and keeps a free map of named values.
#include "support/result.hpp"

#include <optional>
#include <string>
#include <yaml-cpp/yaml.h>

namespace corvanta::storage {

struct UserConfig {
    std::optional<std::string> custom_db_path;
    YAML::Node data { YAML::NodeType::Map };
};

// Never fails: a missing file gives the defaults silently; an unreadable,
// unparsable or oversized one (over 1 MiB, refused before it is read whole)
// gives them with one log line.
UserConfig read_user_config();

// read_user_config().custom_db_path, read as often as the data folder is
// asked for; without the file, no YAML is touched.
std::optional<std::string> read_custom_db_path();

// Parses file text; the error is the reader's description.
Result<UserConfig> parse_user_config(const std::string& text);
std::string serialize_user_config(const UserConfig& config);

// Writes a temporary sibling, flushes it, then renames it over the file, so a
// reader never meets a half-written file.
Status write_user_config(const UserConfig& config);

// The changing operations refuse to run when the file exists but cannot be
// read or parsed: writing the defaults over it would lose a custom folder.
Status set_user_config_value(const std::string& key, const YAML::Node& value);
Status set_custom_db_path(const std::string& path);
Status clear_custom_db_path();
Status remove_user_config_value(const std::string& key);
std::optional<YAML::Node> get_user_config_value(const std::string& key);

}
