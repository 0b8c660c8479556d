#pragma once
// The ".windows-state" file: a little-endian count, then per entry the key's
// length, the key and 35 bytes of geometry. Written to a ".new" sibling,
// flushed and renamed over the old file.
#include "window-state/state_cache.hpp"
#include "support/result.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace corvanta::window_state {

inline constexpr const char* state_file_name = ".windows-state";
inline constexpr std::size_t encoded_state_size = 35;

void encode_window_state(const WindowState& state, std::string& bytes);
std::string encode_window_states(const StateMap& states);

// None for a file that is short, carries a boolean byte other than 0 or 1 or
// a key that is not UTF-8; every count is checked against the bytes left
// before anything is allocated. A repeated key keeps the later entry.
std::optional<StateMap> decode_window_states(std::string_view bytes);

// A missing, unreadable or corrupt file is an empty map.
StateMap read_window_states(const std::filesystem::path& folder);

// Writes the whole cache into `folder` (created when missing), holding the
// cache mutex throughout. An empty folder path writes nothing. Io errors.
Status write_window_states(const std::filesystem::path& folder, const WindowStateCache& cache);

}
