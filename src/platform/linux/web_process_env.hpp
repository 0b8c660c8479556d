#pragma once

#include <gio/gio.h>

namespace corvanta::platform {

// Settings the web processes read from the environment they inherit. A value
// the user set stays as it is; shell commands and a restart leave them out
// (see support/child_environment.hpp).
void set_web_process_environment();

// A launch context for the programs started for the user (a link's browser, a
// desktop entry): the settings made above stay with our own web processes.
// The caller unrefs it.
GAppLaunchContext* new_user_launch_context();

}
