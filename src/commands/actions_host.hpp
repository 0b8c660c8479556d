#pragma once
// What the copy, paste and item-action commands reach of the running program:
// the clipboard service, key injection, the opener, settings, items and history.
#include "commands/services.hpp"
#include "services/actions/copy_paste.hpp"

namespace corvanta::commands {

// Services missing from the program (tools without a desktop) are replaced by
// stand-ins: a clipboard write fails, keys go nowhere.
actions::CopyHost copy_host_for(Services& services);

}
