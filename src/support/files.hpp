#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include "support/result.hpp"

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

namespace corvanta {

// Reads at most max_bytes; a larger file is read only up to that many bytes
// (callers that cap a size compare the result's length).
Result<std::string> read_whole_file(const std::filesystem::path& path, size_t max_bytes = std::numeric_limits<size_t>::max());

// The whole file, or an error when it holds more than `cap` bytes; the read
// stops one byte past the cap, so a huge or endless file is never read whole.
Result<std::string> read_file_capped(const std::filesystem::path& path, size_t cap);

// Writes to a unique temporary sibling, flushes it to disk and renames it over
// the target, so readers see either the old or the new content.
Status write_file_atomically(const std::filesystem::path& path, std::string_view content);

// Every byte to the descriptor, going on after an interruption; otherwise the
// system's error.
Status write_all(int fd, std::string_view bytes);

std::string system_error_text(int error_number);

}
