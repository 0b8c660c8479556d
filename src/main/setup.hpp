#pragma once
// The data half of the set-up step, shared by the program and by
// corvanta-invoke: data folder, database and migrations, the settings store
// and the settings that must be in order before any window exists.
#include "clipboard/pipeline.hpp"
#include "commands/services.hpp"
#include "db/init_db.hpp"
#include "platform/clipboard.hpp"
#include "support/result.hpp"

namespace corvanta::startup {

// Fails only when the settings cannot be loaded; database failures before
// that are fatal. Fills the services' settings store.
Status setup_app_data(const db::DataLocation& location, commands::Services& services);

// The capture pipeline's view of the running program: the settings store
// (once loaded), its event delivery, the tray menu (once there is a tray) and
// the scheduled jobs.
clipboard::CaptureHost capture_host_for(commands::Services& services);

// Builds the clipboard service on the given clipboard, puts it among the
// services and starts the monitor at once.
void setup_clipboard_service(commands::Services& services, std::unique_ptr<platform::Clipboard> clipboard);

}
