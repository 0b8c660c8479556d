#pragma once
// The optional ".env" file: the first one found in the working folder or a
// parent of it sets the variables the process does not have yet.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvanta::startup {

// The first regular ".env" from `start` upwards that is safe to trust: owned
// by the current user or root and writable by nobody else. A planted file in
// a shared parent folder must not be able to set library variables.
std::optional<std::filesystem::path> find_dotenv(const std::filesystem::path& start);

// A real .env is a few lines; one variable must also stay well inside what
// the kernel passes to a child process (one environment string).
inline constexpr std::size_t dotenv_max_bytes = 64 * 1024;
inline constexpr std::size_t dotenv_max_entry_bytes = 32 * 1024;

// Loads it. A file over the size cap, or with a variable over its cap, is
// skipped whole with one log line; other failures are ignored silently (an
// unreadable line ends the loading). Answers how many variables were set.
int load_dotenv(const std::filesystem::path& start);

// The name and value pairs up to the first line that cannot be read.
std::vector<std::pair<std::string, std::string>> parse_dotenv(std::string_view text);

}
