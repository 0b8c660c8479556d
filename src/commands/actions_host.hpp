#pragma once
// What the copy, paste and item-action commands reach of the running program:
// the clipboard service, key injection, the opener, settings, items and history.
#include "commands/app_handle.hpp"
#include "services/actions/copy_paste.hpp"

namespace corvanta::commands {

// Services missing from the program (tools without a desktop) are replaced by
// stand-ins that refuse: a clipboard write fails, an address is not opened.
actions::CopyHost copy_host_for(AppHandle* app);

}
