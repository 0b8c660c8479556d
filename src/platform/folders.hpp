#pragma once
// The per-user folders the program uses, resolved from the XDG variables with
// their standard defaults below HOME.
#include <filesystem>
#include <optional>

namespace corvanta::platform {

std::optional<std::filesystem::path> home_folder();
std::optional<std::filesystem::path> data_home();    // XDG_DATA_HOME, else ~/.local/share
std::optional<std::filesystem::path> state_home();   // XDG_STATE_HOME, else ~/.local/state
std::optional<std::filesystem::path> config_home();  // XDG_CONFIG_HOME, else ~/.config
std::optional<std::filesystem::path> cache_home();   // XDG_CACHE_HOME, else ~/.cache

// XDG_RUNTIME_DIR when set, else /tmp/corvanta-<uid>.
std::filesystem::path runtime_folder();

}
