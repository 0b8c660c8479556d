#pragma once
// The tray on the desktop: the XEmbed status icon with the first menu, its
// publication over the shell's main thread, and the program's rebuild hook.
#include "app_windows/shell.hpp"
#include "commands/services.hpp"
#include "main/desktop_hotkeys.hpp"

namespace corvanta::startup {

// After the main window: a model that cannot be built is reported and the
// program goes on without a tray. With no tray host running, the icon waits
// for one (XEmbed).
Status setup_tray(DesktopCapabilities& desktop, commands::Services& services);

}
