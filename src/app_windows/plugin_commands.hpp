#pragma once
// The shell's plugin calls as rows of the dispatcher's table: the window,
// event, window-state, process and webview calls. The permission table has
// already decided that the calling window may make them.
#include "commands/dispatcher.hpp"

#include <functional>

namespace corvanta::app_windows {

class Shell;

// `shell` answers the running shell, or null while there is none (the calls
// are then not available).
commands::CommandFamily shell_plugin_commands(std::function<Shell*()> shell);

}
