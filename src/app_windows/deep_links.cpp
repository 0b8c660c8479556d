/*
 * Registers the program as handler of its link scheme and passes received links to the shell. At
 * the start, setup_deep_link picks a desktop entry through scheme_entry, makes it the default
 * handler and then handles the start arguments; later starts come in through on_second_instance.
 * Both routes end in handle_deep_link_url, which opens the main window before it emits the link.
 */
#include "app_windows/deep_links.hpp"

#include "app_windows/window_ops.hpp"
#include "events/events.hpp"
#include "platform/folders.hpp"
#include "platform/linux/x11_source_app_desktop.hpp"
#include "platform/opener.hpp"
#include "support/files.hpp"
#include "support/log.hpp"

#include <cstdlib>
#include <fstream>

namespace corvanta::app_windows {

namespace {

constexpr const char* desktop_file_name = "corvanta.desktop";
constexpr const char* scheme_mime_type = "x-scheme-handler/corvanta";
constexpr std::size_t largest_entry = 1 << 20;

// Quoting of the desktop entry's Exec key: the path in double quotes with
// the reserved characters escaped, "%" doubled.
std::string quoted_exec(const std::string& path)
{
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += "\\\\";
        // A lone % starts a field code in Exec, so a folder named 50% is written as 50%%.
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

Status write_desktop_entry(const std::filesystem::path& file, const std::string& text)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::trunc);
    out << text;
    // A folder that could not be created or a file that did not open leaves the stream failed, so
    // this one test reports those cases too.
    if (!out.flush())
        return fail(ErrorKind::Io, "cannot write " + file.string());
    return {};
}

// The system folders' "corvanta.desktop" (the first one found) when its
// Exec starts this executable: the program runs as a package installed it.
std::optional<std::filesystem::path> packaged_entry(const std::filesystem::path& executable,
    const std::vector<std::filesystem::path>& system_applications)
{
    const char* path_variable = std::getenv("PATH");
    for (const auto& folder : system_applications) {
        auto file = folder / desktop_file_name;
        auto text = read_whole_file(file, largest_entry);
        if (!text)
            continue;
        auto entry = platform::x11::parse_desktop_entry(*text);
        auto program = entry ? platform::x11::exec_program(entry->exec) : std::nullopt;
        auto path = program ? platform::x11::resolve_program(*program, path_variable ? path_variable : "/usr/bin:/bin") : std::nullopt;
        std::error_code error;
        // Compares the files themselves, so a path through a symbolic link still matches; an error
        // counts as no match.
        if (path && std::filesystem::equivalent(*path, executable, error))
            return file;
        // The first readable entry decides, even when a later folder holds one that would match.
        return std::nullopt;
    }
    return std::nullopt;
}

// A user-level entry exactly as this program writes it (for any executable).
bool is_own_entry(const std::string& text)
{
    // Rebuilds the text from the entry's own program and compares it whole, so a copy with, say,
    // an added line is not taken for ours and scheme_entry does not remove it.
    auto entry = platform::x11::parse_desktop_entry(text);
    auto program = entry ? platform::x11::exec_program(entry->exec) : std::nullopt;
    return program && text == desktop_entry(*program);
}

Status register_scheme(platform::Opener& opener)
{
    auto data = platform::data_home();
    if (!data)
        return fail(ErrorKind::Io, "no data folder");
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return fail(ErrorKind::Io, "cannot find the program: " + error.message());
    auto folders = platform::x11::DesktopEntryIndex::default_application_folders();
    // Left in the list, the user folder could make our own copy pass for the packaged entry, and
    // scheme_entry would then delete the very file it returns.
    std::erase(folders, *data / "applications");
    auto file = TRY(scheme_entry(executable, *data / "applications", folders));
    return opener.set_default_handler(file, scheme_mime_type);
}

}

bool is_app_link(std::string_view text) { return text.starts_with(link_prefix); }

std::string desktop_entry(const std::filesystem::path& executable)
{
    return "[Desktop Entry]\nType=Application\nName=Corvanta\nExec=" + quoted_exec(executable.string())
        + " %u\nTerminal=false\nNoDisplay=true\nMimeType=" + scheme_mime_type + ";\n";
}

Result<std::filesystem::path> scheme_entry(const std::filesystem::path& executable,
    const std::filesystem::path& user_applications, const std::vector<std::filesystem::path>& system_applications)
{
    auto own = user_applications / desktop_file_name;
    if (auto packaged = packaged_entry(executable, system_applications)) {
        // A user-level copy of ours, left by a run from a build folder, would
        // hide the packaged entry in menus and hand links to that build.
        if (auto text = read_whole_file(own, largest_entry); text && is_own_entry(*text)) {
            // A failed removal is ignored; the packaged entry is returned all the same.
            std::error_code error;
            std::filesystem::remove(own, error);
        }
        return *packaged;
    }
    TRY_STATUS(write_desktop_entry(own, desktop_entry(executable)));
    return own;
}

void handle_deep_link_url(Shell& shell, const std::string& url)
{
    // Lets setup_deep_link pass on its start arguments without sorting out the links first.
    if (!is_app_link(url))
        return;
    open_windows_task(shell, true, false);
    shell.emit(std::string(events::scheme_request_received), url);
}

void on_second_instance(Shell& shell, const std::vector<std::string>& args, const std::string&)
{
    bool has_link = false;
    // Skips the program's name at index 0; each link found opens the window and is emitted in
    // turn.
    for (size_t i = 1; i < args.size(); ++i) {
        if (is_app_link(args[i])) {
            has_link = true;
            handle_deep_link_url(shell, args[i]);
        }
    }
    if (!has_link)
        open_windows_task(shell, true, false);
}

void setup_deep_link(Shell& shell, platform::Opener& opener)
{
    // A failed registration is only logged, so links among the start arguments are still handled.
    if (auto registered = register_scheme(opener); !registered)
        log::err("Failed to register corvanta:// links: " + registered.error().message);
    const auto& args = shell.options().args;
    for (size_t i = 1; i < args.size(); ++i)
        handle_deep_link_url(shell, args[i]);
}

}
