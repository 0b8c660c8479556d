#pragma once
// Files of the update flow: the private download folder, a download streamed
// into it, the address the desktop opens a file by, and the atomic
// replacement of the program's own file.
#include <filesystem>
#include <string>

#include "support/result.hpp"

namespace corvanta::updates {

// Creates `folder` (0700) or checks that it is a folder of ours and not a
// link, and makes it 0700 again.
Status make_private_folder(const std::filesystem::path& folder);

// GET `url` into `target` (created 0600, replaced when there); fails on a
// status outside 200..299 with "{what}: {status}".
Status download_to_file(const std::string& url, const std::filesystem::path& target, const std::string& what);

// GET `url` whose answer is small text (a signature).
Result<std::string> download_text(const std::string& url, const std::string& what);

// "file:///..." with every byte outside the unreserved set escaped.
std::string file_uri(const std::filesystem::path& path);

// Replaces `executable` by a copy of `verified` through a rename in its own
// folder, keeping its mode. Only for a file the user owns in a folder the
// user owns; otherwise a "Permission denied" text.
Status replace_executable(const std::filesystem::path& executable, const std::filesystem::path& verified);

}
