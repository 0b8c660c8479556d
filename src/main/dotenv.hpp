#pragma once
// The optional ".env" file: the first one found in the working folder or a
// parent of it sets the variables the process does not have yet.
#include <filesystem>
#include <optional>

namespace corvanta::startup {

// The first regular ".env" from `start` upwards that is safe to trust: owned
// by the current user or root and writable by nobody else. A planted file in
// a shared parent folder must not be able to set library variables.
std::optional<std::filesystem::path> find_dotenv(const std::filesystem::path& start);

// Loads it; every failure is ignored silently. Answers how many variables
// were set.
int load_dotenv(const std::filesystem::path& start);

}
