#pragma once
// Links of the "corvanta" scheme and later starts of the program: both reach
// the running instance, bring the main window forward and hand over the link.
#include "app_windows/shell.hpp"

#include <filesystem>
#include <vector>

namespace corvanta::platform {
class Opener;
}

namespace corvanta::app_windows {

inline constexpr std::string_view link_prefix = "corvanta://";

// True for a text that begins with the 11 bytes "corvanta://", case included.
bool is_app_link(std::string_view text);

// Opens the main window and emits "scheme-request-received" with the link.
void handle_deep_link_url(Shell& shell, const std::string& url);

// A later start's arguments: its links are handled; without any link the
// main window comes forward. The working folder is not used.
void on_second_instance(Shell& shell, const std::vector<std::string>& args, const std::string& working_folder);

// Names this program's desktop entry (see scheme_entry) the current user's
// handler of the scheme, and handles the links the process started with.
void setup_deep_link(Shell& shell, platform::Opener& opener);

// The desktop entry text for an executable (its Exec line quoted).
std::string desktop_entry(const std::filesystem::path& executable);

// The desktop entry that declares the scheme for `executable`. Installed (the
// first "corvanta.desktop" of the system's application folders starts it),
// the packaged entry, and a user-level copy this program wrote is removed so
// it does not hide that entry; otherwise the user-level copy, written anew.
Result<std::filesystem::path> scheme_entry(const std::filesystem::path& executable,
    const std::filesystem::path& user_applications, const std::vector<std::filesystem::path>& system_applications);

}
