/*
 * Each lookup reads the environment afresh and takes an absolute path from the named variable if
 * there is one, otherwise a fixed path joined to the home folder; nothing is created, so a
 * returned folder need not exist.
 */
#include "platform/folders.hpp"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace corvanta::platform {

namespace {

// XDG says relative values are invalid and must be ignored.
std::optional<std::filesystem::path> absolute_variable(const char* name)
{
    const char* value = std::getenv(name);
    // An empty value fails this test too, since its first character is the terminator, so it
    // counts as unset.
    if (!value || value[0] != '/')
        return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> xdg_folder(const char* variable, const char* fallback)
{
    if (auto value = absolute_variable(variable))
        return value;
    auto home = home_folder();
    if (!home)
        return std::nullopt;
    return *home / fallback;
}

}

std::optional<std::filesystem::path> home_folder()
{
    if (auto home = absolute_variable("HOME"))
        return home;
    // The password entry lives in storage owned by the C library, so its folder is copied into a
    // path before returning.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return std::filesystem::path(entry->pw_dir);
    return std::nullopt;
}

std::optional<std::filesystem::path> data_home() { return xdg_folder("XDG_DATA_HOME", ".local/share"); }
std::optional<std::filesystem::path> state_home() { return xdg_folder("XDG_STATE_HOME", ".local/state"); }
std::optional<std::filesystem::path> config_home() { return xdg_folder("XDG_CONFIG_HOME", ".config"); }
std::optional<std::filesystem::path> cache_home() { return xdg_folder("XDG_CACHE_HOME", ".cache"); }

std::filesystem::path runtime_folder()
{
    if (auto value = absolute_variable("XDG_RUNTIME_DIR"))
        return *value;
    return std::filesystem::path("/tmp") / ("corvanta-" + std::to_string(getuid()));
}

}
