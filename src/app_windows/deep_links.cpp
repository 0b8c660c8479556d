#include "app_windows/deep_links.hpp"

#include "app_windows/window_ops.hpp"
#include "events/events.hpp"
#include "platform/folders.hpp"
#include "platform/opener.hpp"
#include "support/log.hpp"

#include <fstream>

namespace corvanta::app_windows {

namespace {

constexpr const char* desktop_file_name = "corvanta.desktop";
constexpr const char* scheme_mime_type = "x-scheme-handler/corvanta";

// Quoting of the desktop entry's Exec key: the path in double quotes with
// the reserved characters escaped, "%" doubled.
std::string quoted_exec(const std::string& path)
{
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += "\\\\";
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
    if (!out.flush())
        return fail(ErrorKind::Io, "cannot write " + file.string());
    return {};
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
    auto file = *data / "applications" / desktop_file_name;
    TRY_STATUS(write_desktop_entry(file, desktop_entry(executable)));
    return opener.set_default_handler(file, scheme_mime_type);
}

}

bool is_app_link(std::string_view text) { return text.starts_with(link_prefix); }

std::string desktop_entry(const std::filesystem::path& executable)
{
    return "[Desktop Entry]\nType=Application\nName=Corvanta\nExec=" + quoted_exec(executable.string())
        + " %u\nTerminal=false\nNoDisplay=true\nMimeType=" + scheme_mime_type + ";\n";
}

void handle_deep_link_url(Shell& shell, const std::string& url)
{
    if (!is_app_link(url))
        return;
    open_windows_task(shell, true, false);
    shell.emit(std::string(events::scheme_request_received), url);
}

void on_second_instance(Shell& shell, const std::vector<std::string>& args, const std::string&)
{
    bool has_link = false;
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
    if (auto registered = register_scheme(opener); !registered)
        log::err("Failed to register corvanta:// links: " + registered.error().message);
    const auto& args = shell.options().args;
    for (size_t i = 1; i < args.size(); ++i)
        handle_deep_link_url(shell, args[i]);
}

}
