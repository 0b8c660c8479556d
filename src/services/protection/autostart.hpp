#pragma once
// Start at login: an XDG autostart desktop entry,
// $XDG_CONFIG_HOME/autostart/corvanta.desktop. The entry counts as enabled
// while it exists and is not marked Hidden=true.
#include "support/result.hpp"

#include <filesystem>
#include <string>

namespace corvanta::protection {

struct AutoLaunch {
    std::string name;                    // the product name, "Corvanta"
    std::filesystem::path executable;    // the running program
    std::filesystem::path entry_file;    // the desktop entry
};

enum class AutostartChange { Disable, Enable };

// Built anew on every call from the running executable and the XDG folders.
Result<AutoLaunch> build_auto_launch();

Result<bool> is_enabled(const AutoLaunch& launch);
Status enable(const AutoLaunch& launch);
// Removes the entry; an entry that is already gone is no error.
Status disable(const AutoLaunch& launch);

// The bodies of the two commands: the state after the change, and the state.
Result<bool> autostart(AutostartChange change);
Result<bool> is_autostart_enabled();

// The desktop entry's text for the launch.
std::string desktop_entry_text(const AutoLaunch& launch);

}
