/*
 * Turns start at login on and off by writing or removing one desktop entry, and reads the state
 * back from that file. Each command first builds an AutoLaunch from the running program's path and
 * the configuration folder, then hands it to enable, disable or is_enabled. No state is kept in
 * memory: the entry on disk is the only record, so changes made there by the user or the desktop
 * are seen on the next call.
 */
#include "services/protection/autostart.hpp"

#include "platform/folders.hpp"
#include "support/files.hpp"
#include "support/utf8.hpp"

#include <cerrno>
#include <sstream>

namespace corvanta::protection {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view product_name = "Corvanta";
constexpr std::string_view entry_file_name = "corvanta.desktop";

// The Exec key's quoting: an argument with reserved characters goes between
// double quotes with ", `, $ and \ escaped; "%" starts a field code and is
// doubled; then the value's own escapes apply to \ and control characters.
std::string exec_value(const std::string& path)
{
    static constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string argument;
    // Decided before the loop because the backslash escapes belong only inside quotes. "%" is
    // doubled either way: "/opt/50%" becomes "/opt/50%%" without quotes.
    bool quote = path.find_first_of(reserved) != std::string::npos;
    for (char c : path) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            argument += '\\';
        argument += c;
        if (c == '%')
            argument += '%';
    }
    if (quote)
        argument = '"' + argument + '"';
    // This second layer must come after the quoting, as a reader undoes the two in reverse order.
    // For /opt/a$b the first pass gives "/opt/a\$b" and this one "/opt/a\\$b", both with their
    // quotes.
    std::string value;
    for (char c : argument) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\t': value += "\\t"; break;
        case '\r': value += "\\r"; break;
        default: value += c;
        }
    }
    return value;
}

std::string_view trimmed(std::string_view text)
{
    // The carriage return is trimmed so that files with CRLF line ends read the same.
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Hidden=true in the main group means the user (or the desktop) turned the
// entry off without deleting it.
bool is_hidden(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    bool in_main_group = false;
    while (std::getline(lines, line)) {
        auto content = trimmed(line);
        auto equals = content.find('=');
        // Any other group header ends the main group, so a Hidden key in an action's group has no
        // effect.
        if (content.starts_with('['))
            in_main_group = content == "[Desktop Entry]";
        else if (in_main_group && equals != std::string_view::npos && trimmed(content.substr(0, equals)) == "Hidden")
            return trimmed(content.substr(equals + 1)) == "true";
    }
    // The first Hidden key in the main group decides; without one the entry counts as visible. A
    // line "#Hidden=true" does not match, because its key is "#Hidden".
    return false;
}

}

std::string desktop_entry_text(const AutoLaunch& launch)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + launch.name + "\n"
           "Exec=" + exec_value(launch.executable.string()) + "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

Result<AutoLaunch> build_auto_launch()
{
    std::error_code error;
    // The link names the program that is really running, whatever name or relative path it was
    // started by.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return fail(ErrorKind::Io, "cannot find the running program: " + system_error_text(error.value()));
    // The path is written into the desktop entry, which is a UTF-8 text file.
    if (!utf8::is_valid(executable.native()))
        return fail(ErrorKind::Invalid, "the running program's path is not valid Unicode text");
    auto config = platform::config_home();
    if (!config)
        return fail(ErrorKind::Io, "no configuration folder (HOME is not set)");
    return AutoLaunch { std::string(product_name), executable, *config / "autostart" / entry_file_name };
}

Result<bool> is_enabled(const AutoLaunch& launch)
{
    std::error_code error;
    // A missing entry, or one whose existence cannot be determined, is reported as disabled; an
    // entry that exists but cannot be read is an error.
    if (!fs::exists(launch.entry_file, error))
        return false;
    auto text = TRY(read_whole_file(launch.entry_file));
    return !is_hidden(text);
}

Status enable(const AutoLaunch& launch)
{
    std::error_code error;
    fs::create_directories(launch.entry_file.parent_path(), error);
    if (error)
        return fail(ErrorKind::Io, system_error_text(error.value()));
    // The whole entry is replaced, which also drops an earlier Hidden=true and so makes the entry
    // count as enabled again.
    return write_file_atomically(launch.entry_file, desktop_entry_text(launch));
}

Status disable(const AutoLaunch& launch)
{
    std::error_code error;
    // Removing a file that does not exist leaves `error` clear, so disabling twice succeeds.
    fs::remove(launch.entry_file, error);
    if (error)
        return fail(ErrorKind::Io, system_error_text(error.value()));
    return {};
}

Result<bool> autostart(AutostartChange change)
{
    auto launch = build_auto_launch();
    // A failure to build the launch is passed on as the failed change, so it gets the same prefix
    // below.
    auto changed = launch ? (change == AutostartChange::Enable ? enable(*launch) : disable(*launch)) : Status(std::unexpected(launch.error()));
    if (!changed)
        return fail(std::string(change == AutostartChange::Enable ? "Failed to enable autostart: " : "Failed to disable autostart: ") + changed.error().message);
    // The state is read back from disk and not assumed from the change.
    return is_autostart_enabled();
}

Result<bool> is_autostart_enabled()
{
    auto launch = build_auto_launch();
    auto enabled = launch ? is_enabled(*launch) : Result<bool>(std::unexpected(launch.error()));
    if (!enabled)
        return fail("Failed to read the autostart entry: " + enabled.error().message);
    return enabled;
}

}
