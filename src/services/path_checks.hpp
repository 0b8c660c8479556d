#pragma once
// What a path on the local file system is, for the item editor and for items
// that open a file, folder or program.
#include "support/result.hpp"

#include <string>

namespace corvanta::services {

// "File", "Folder" or "Other"; rejects with "Path does not exist".
Result<std::string> check_path(const std::string& path);

// "Executable script", "Executable", "Script", "App", "VirtualBox",
// "Parallels", "File", "Folder" or "Other"; rejects with "Path does not exist".
Result<std::string> path_type_check(const std::string& path);

// A path is executable when PATHEXT is set and lists its extension, or else
// when it is a regular file with an execute permission bit.
bool is_executable(const std::string& path);

}
