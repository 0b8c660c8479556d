/*
 * Builds and searches two maps made from the installed .desktop files: one from an executable's
 * resolved path, one from a lower-cased window class or entry id, both to the application's name.
 * A lookup first rebuilds the maps when they were never loaded or have become too old, so it can
 * cost a full walk of the folders. A rebuild reads, parses, filters and adds the files folder by
 * folder, which gives earlier folders their precedence. Because lookups change the maps, even two
 * lookups must not run at the same time.
 */
#include "platform/linux/x11_source_app_desktop.hpp"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "platform/folders.hpp"

namespace corvanta::platform::x11 {

namespace {

constexpr auto reload_interval = std::chrono::minutes(5);
// 1 << 20 is 1,048,576 bytes; a larger file is skipped rather than read into memory.
constexpr std::uintmax_t largest_entry_file = 1u << 20;

// The result points into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string lower_ascii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Splits an Exec line into arguments: blanks separate them, double quotes
// group them, and a backslash inside quotes escapes the next character.
std::vector<std::string> exec_arguments(std::string_view exec)
{
    std::vector<std::string> arguments;
    std::string current;
    // `started` is kept apart from `current` so that a pair of quotes with nothing inside still
    // yields an empty argument. The line "/opt/My App/run" %U, with its quotes, gives the two
    // arguments /opt/My App/run and %U.
    bool quoted = false, started = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        char c = exec[i];
        // A backslash that ends the text has nothing to escape and is kept as an ordinary
        // character, as is one outside quotes.
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            current += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
            started = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (started)
                arguments.push_back(std::move(current));
            // Needed after the move above too, which leaves the string in an unspecified state.
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    // Stores the last argument, which no blank follows. If a quote is never closed, the rest of
    // the line ends up here as one argument.
    if (started)
        arguments.push_back(std::move(current));
    return arguments;
}

std::optional<std::string> read_small_file(const std::filesystem::path& path)
{
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error || size > largest_entry_file)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The desktop file id: the path below the folder with "/" as "-", without ".desktop".
std::string entry_id(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    // Only the last extension goes: kde/org.foo.Bar.desktop below the folder becomes
    // "kde-org.foo.Bar".
    std::string id = file.lexically_relative(folder).replace_extension().generic_string();
    for (char& c : id)
        if (c == '/')
            c = '-';
    return id;
}

}

std::optional<DesktopEntry> parse_desktop_entry(std::string_view text)
{
    DesktopEntry entry;
    bool in_group = false, seen_group = false;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::string_view view = trimmed(line);
        if (view.empty() || view.front() == '#')
            continue;
        if (view.front() == '[') {
            // A later group such as "[Desktop Action new-window]" turns this off again, so its own
            // Name and Exec do not overwrite the application's.
            in_group = view == "[Desktop Entry]";
            seen_group = seen_group || in_group;
            continue;
        }
        // Splitting at the first "=" keeps later ones in the value: "Exec=env A=1 app" gives "env
        // A=1 app".
        auto equals = view.find('=');
        if (!in_group || equals == std::string_view::npos)
            continue;
        std::string_view key = trimmed(view.substr(0, equals));
        std::string value(trimmed(view.substr(equals + 1)));
        // Keys are compared whole, so a translated "Name[de]" is ignored. If a key is repeated,
        // its last value stays.
        if (key == "Name")
            entry.name = value;
        else if (key == "Exec")
            entry.exec = value;
        else if (key == "StartupWMClass")
            entry.startup_wm_class = value;
        else if (key == "Type")
            entry.application = value == "Application";
        else if (key == "Hidden")
            entry.hidden = value == "true";
    }
    if (!seen_group)
        return std::nullopt;
    return entry;
}

std::optional<std::string> exec_program(std::string_view exec)
{
    auto arguments = exec_arguments(exec);
    std::size_t index = 0;
    if (index < arguments.size() && (arguments[index] == "env" || arguments[index] == "/usr/bin/env")) {
        ++index;
        while (index < arguments.size() &&
               (arguments[index].find('=') != std::string::npos || arguments[index].starts_with('-'))) {
            // These options take the next argument as their value, so both are skipped. In "env -u
            // LANG A=1 app %U" the index goes from 1 to 3, then to 4, which is "app".
            bool takes_value = arguments[index] == "-u" || arguments[index] == "--unset" ||
                               arguments[index] == "-C" || arguments[index] == "--chdir";
            index += takes_value ? 2 : 1;
        }
    }
    // The index can lie past the end here, for example when "-u" was the last argument. A leading
    // "%" marks a field code, not a program.
    if (index >= arguments.size() || arguments[index].empty() || arguments[index].starts_with('%'))
        return std::nullopt;
    return arguments[index];
}

std::optional<std::filesystem::path> resolve_program(const std::string& program, std::string_view path_variable)
{
    if (program.find('/') != std::string::npos)
        return std::filesystem::path(program);
    std::size_t start = 0;
    // For "/usr/bin:/bin" (13 characters) the parts are 0 to 8 and 9 to 13; start then becomes 14
    // and the loop ends. Empty parts are passed over.
    while (start <= path_variable.size()) {
        std::size_t end = path_variable.find(':', start);
        if (end == std::string_view::npos)
            end = path_variable.size();
        std::filesystem::path candidate = std::filesystem::path(path_variable.substr(start, end - start)) / program;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

DesktopEntryIndex::DesktopEntryIndex(std::vector<std::filesystem::path> folders) : m_folders(std::move(folders)) {}

std::vector<std::filesystem::path> DesktopEntryIndex::default_application_folders()
{
    std::vector<std::filesystem::path> folders;
    if (auto home = data_home())
        folders.push_back(*home / "applications");
    const char* variable = std::getenv("XDG_DATA_DIRS");
    // An empty variable counts as unset. Relative folders in the list are dropped below.
    std::string dirs = variable && *variable ? variable : "/usr/local/share:/usr/share";
    std::istringstream parts(dirs);
    for (std::string dir; std::getline(parts, dir, ':');)
        if (!dir.empty() && dir.front() == '/')
            folders.push_back(std::filesystem::path(dir) / "applications");
    return folders;
}

void DesktopEntryIndex::add(const std::string& id, const DesktopEntry& entry, std::string_view path_variable)
{
    if (auto program = exec_program(entry.exec)) {
        if (auto path = resolve_program(*program, path_variable)) {
            std::error_code error;
            auto canonical = std::filesystem::canonical(*path, error);
            // /proc/<pid>/exe names the file behind any symbolic links, so the key has to be
            // resolved the same way to match. If that fails, the path is used as found.
            std::string key = (error ? *path : canonical).string();
            auto [found, inserted] = m_by_executable.try_emplace(key, entry.name);
            // Once emptied, the value stays empty: a third entry also differs from "no name". An
            // executable shared by several applications thus gets no misleading name.
            if (!inserted && found->second != entry.name)
                found->second.reset();
        }
    }
    // The first entry to claim a class keeps it, as try_emplace does not overwrite.
    if (!entry.startup_wm_class.empty())
        m_by_wm_class.try_emplace(lower_ascii(entry.startup_wm_class), entry.name);
    m_by_wm_class.try_emplace(lower_ascii(id), entry.name);
}

void DesktopEntryIndex::load_if_stale()
{
    auto now = std::chrono::steady_clock::now();
    if (m_loaded_at && now - *m_loaded_at < reload_interval)
        return;
    // Set before the scan, so a scan that finds nothing also stands until the interval has passed.
    m_loaded_at = now;
    m_by_executable.clear();
    m_by_wm_class.clear();
    const char* path_variable = std::getenv("PATH");
    std::string search_path = path_variable ? path_variable : "/usr/local/bin:/usr/bin:/bin";
    std::set<std::string> seen_ids;
    for (const auto& folder : m_folders) {
        std::error_code error;
        // A folder that is missing or cannot be opened sets the error and ends only its own loop;
        // the next folder is still read.
        for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->path().extension() != ".desktop" || !it->is_regular_file(error))
                continue;
            std::string id = entry_id(folder, it->path());
            // The id is recorded before the file is parsed, so an entry with Hidden=true in an
            // earlier folder also hides the entry of the same id in later folders.
            if (!seen_ids.insert(id).second)
                continue;
            auto text = read_small_file(it->path());
            auto entry = text ? parse_desktop_entry(*text) : std::nullopt;
            if (entry && entry->application && !entry->hidden && !entry->name.empty())
                add(id, *entry, search_path);
        }
    }
}

std::optional<std::string> DesktopEntryIndex::name_for_executable(const std::filesystem::path& executable)
{
    load_if_stale();
    // Compares the path text exactly, so the caller has to pass a resolved path, as the link in
    // /proc gives it.
    auto found = m_by_executable.find(executable.string());
    return found == m_by_executable.end() ? std::nullopt : found->second;
}

std::optional<std::string> DesktopEntryIndex::name_for_wm_class(std::string_view wm_class)
{
    load_if_stale();
    auto found = m_by_wm_class.find(lower_ascii(wm_class));
    if (found == m_by_wm_class.end())
        return std::nullopt;
    return found->second;
}

}
