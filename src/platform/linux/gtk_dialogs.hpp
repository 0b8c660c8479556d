#pragma once
// File dialogs on GTK: every dialog is built and shown on the main thread,
// which callers on other threads reach through the main loop.
#include "platform/dialogs.hpp"

#include <memory>

namespace corvanta::platform {

std::shared_ptr<Dialogs> make_gtk_dialogs();

}
