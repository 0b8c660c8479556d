/*
 * Classifies local paths from two sources: what stat reports and the extension in the name. Both
 * checks fail for a path that cannot be examined. path_type_check asks is_executable first and
 * turns to the file's kind and extension only when the answer is no. Nothing is cached, so each
 * call looks at the file system again.
 */
#include "services/path_checks.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace corvanta::services {

namespace {

// Any stat failure counts as absence, be it a missing file or a folder that may not be searched.
// Links are followed, so one with a missing target is absent too.
std::optional<struct stat> metadata(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// The part of the last component after its last dot; none for no dot or a
// leading one only.
std::optional<std::string> extension(const std::string& path)
{
    std::string_view name = path;
    while (name.size() > 1 && name.back() == '/')
        name.remove_suffix(1);
    if (auto slash = name.rfind('/'); slash != std::string_view::npos)
        name = name.substr(slash + 1);
    auto dot = name.rfind('.');
    // "name." has an empty extension, which differs from having none.
    if (dot == std::string_view::npos || dot == 0 || name == "..")
        return std::nullopt;
    return lower(name.substr(dot + 1));
}

bool is_script_extension(const std::optional<std::string>& extension)
{
    return extension && (*extension == "command" || *extension == "bat" || *extension == "cmd" || *extension == "sh");
}

}

bool is_executable(const std::string& path)
{
    auto info = metadata(path);
    if (!info)
        return false;
    auto ext = extension(path);
    // Once PATHEXT is set, even to empty text, it alone decides for a path with an extension, and
    // the permission bits are not read. With ".EXE;.SH", "run.sh" matches the second piece after
    // its dot is dropped and its case lowered.
    if (const char* pathext = std::getenv("PATHEXT"); pathext && ext) {
        std::string_view rest = pathext;
        while (true) {
            auto end = rest.find(';');
            auto piece = rest.substr(0, end);
            if (piece.size() > 1 && lower(piece.substr(1)) == *ext)
                return true;
            if (end == std::string_view::npos)
                return false;
            rest = rest.substr(end + 1);
        }
    }
    // Any one of the three bits is enough; whether the current user may run the file is not asked.
    return S_ISREG(info->st_mode) && (info->st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

Result<std::string> check_path(const std::string& path)
{
    auto info = metadata(path);
    if (!info)
        return fail("Path does not exist");
    if (S_ISREG(info->st_mode))
        return std::string("File");
    if (S_ISDIR(info->st_mode))
        return std::string("Folder");
    return std::string("Other");
}

Result<std::string> path_type_check(const std::string& path)
{
    auto info = metadata(path);
    if (!info)
        return fail("Path does not exist");
    auto ext = extension(path);
    // This comes before the extension names, so "tool.exe" with an execute bit is "Executable" and
    // only without one "App" (PATHEXT unset).
    if (is_executable(path))
        return std::string(is_script_extension(ext) ? "Executable script" : "Executable");
    if (S_ISREG(info->st_mode)) {
        if (is_script_extension(ext))
            return std::string("Script");
        if (ext == "exe")
            return std::string("App");
        if (ext == "vbox" || ext == "vdi")
            return std::string("VirtualBox");
        if (ext == "pvm" || ext == "lnk")
            return std::string("Parallels");
        return std::string("File");
    }
    if (S_ISDIR(info->st_mode))
        return std::string("Folder");
    return std::string("Other");
}

}
