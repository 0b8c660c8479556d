#pragma once
// Opening a path, an address or an application the way a file manager would.
#include <string_view>

#include "platform/opener.hpp"
#include "support/result.hpp"

namespace corvanta::shell {

// An address with a scheme goes to its default handler; an existing regular
// file with an execute bit is started directly; a .desktop file starts its
// application; other files and folders open with their default handler as a
// file:// URI; a bare name that is no file is looked up in PATH and started.
// Relative paths are taken from the current folder. Fails with
// "Failed to open path: {}".
Status open_path_or_app(std::string_view path, platform::Opener& opener);

// The file:// URI of an absolute path, each byte outside the unreserved set
// and "/" percent-encoded.
std::string file_uri(const std::string& absolute_path);

}
