#pragma once
// The installed desktop entries, as a lookup from an executable or a WM_CLASS
// to the application's name, so a copy from "/usr/bin/gnome-text-editor" is
// recorded as "Text Editor".
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::platform::x11 {

struct DesktopEntry {
    std::string name;  // the untranslated Name
    std::string exec;
    std::string startup_wm_class;
    bool application = false;
    bool hidden = false;
};

// The keys of the "[Desktop Entry]" group; nothing without that group.
std::optional<DesktopEntry> parse_desktop_entry(std::string_view text);
// The program that an Exec line starts, past "env" and its assignments.
std::optional<std::string> exec_program(std::string_view exec);
// A program name found through PATH (a name with a slash is taken as it is).
std::optional<std::filesystem::path> resolve_program(const std::string& program, std::string_view path_variable);

class DesktopEntryIndex {
public:
    // Folders in order of precedence; an entry id found earlier hides later ones.
    explicit DesktopEntryIndex(std::vector<std::filesystem::path> folders = default_application_folders());

    std::optional<std::string> name_for_executable(const std::filesystem::path& executable);
    // Matches StartupWMClass or the entry's id, without regard to case.
    std::optional<std::string> name_for_wm_class(std::string_view wm_class);

    // XDG_DATA_HOME, then XDG_DATA_DIRS, each with "applications".
    static std::vector<std::filesystem::path> default_application_folders();

private:
    void load_if_stale();
    void add(const std::string& id, const DesktopEntry& entry, std::string_view path_variable);

    std::vector<std::filesystem::path> m_folders;
    std::map<std::string, std::optional<std::string>> m_by_executable;  // none: several entries disagree
    std::map<std::string, std::string> m_by_wm_class;
    std::optional<std::chrono::steady_clock::time_point> m_loaded_at;
};

}
