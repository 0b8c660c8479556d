/*
 * Decides how a piece of text is opened, then passes it to the platform's opener or starts it as a
 * process. open_path_or_app puts one prefix before the errors of open_target, which tries the file
 * system first, then a scheme, then a program name. What exists goes on to open_existing, which
 * chooses by the kind of file.
 */
#include "services/shell/open_path.hpp"

#include <cctype>
#include <filesystem>
#include <unistd.h>

#include "services/shell/process.hpp"

namespace corvanta::shell {

namespace {

namespace fs = std::filesystem;

bool has_scheme(std::string_view text)
{
    std::size_t colon = text.find(':');
    // A colon at index 1 does not count, so "mailto:x" has a scheme and "c:x" has none.
    if (colon == std::string_view::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text.substr(0, colon))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

Status open_existing(const fs::path& path, platform::Opener& opener)
{
    std::error_code error;
    bool regular = fs::is_regular_file(path, error);
    // Tested before the execute bit, since a .desktop file may carry that bit without being a
    // program.
    if (path.extension() == ".desktop" && regular)
        return opener.launch_desktop_file(path);
    if (regular && ::access(path.c_str(), X_OK) == 0)
        return start_detached({path.string()});
    return opener.open_uri(file_uri(path.string()));
}

Status open_target(std::string_view text, platform::Opener& opener)
{
    if (text.empty())
        return fail(std::make_error_code(std::errc::no_such_file_or_directory).message());
    std::error_code error;
    fs::path path = fs::absolute(fs::path(text), error);
    bool exists = !error && fs::exists(path, error);
    // An existing file wins over a scheme, so a file named "notes:today" opens as a file.
    if (!exists && has_scheme(text))
        return opener.open_uri(std::string(text));
    if (exists)
        return open_existing(path.lexically_normal(), opener);
    if (text.find('/') == std::string_view::npos)
        return start_detached({std::string(text)});
    return fail(std::make_error_code(std::errc::no_such_file_or_directory).message());
}

}

std::string file_uri(const std::string& absolute_path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    // Unsigned bytes keep c >> 4 within 0 to 15; a space, 0x20, becomes %20.
    for (unsigned char c : absolute_path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            uri += char(c);
        else
            uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
    return uri;
}

Status open_path_or_app(std::string_view path, platform::Opener& opener)
{
    // System calls take C strings, which end at the first NUL, so they would act on a shorter
    // path.
    if (path.find('\0') != std::string_view::npos)
        return fail("Failed to open path: the path holds a NUL character");
    auto opened = open_target(path, opener);
    if (!opened)
        return fail("Failed to open path: " + opened.error().message);
    return {};
}

}
