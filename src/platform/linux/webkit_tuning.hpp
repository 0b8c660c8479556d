#pragma once

#include <webkit2/webkit2.h>

namespace corvanta::platform::webkit {

// How the program tunes its web engine; the engine-floor benchmark
// (tests/e2e/engine_floor.cpp) tunes its one view with these same calls, so
// that its figures are the engine's own cost under our settings.

// Sets the web processes' environment (set_web_process_environment) and
// answers a context for our pages; the caller unrefs it.
WebKitWebContext* new_small_tool_context(WebKitWebsiteDataManager* data);

// The settings of every view; the caller unrefs them.
WebKitSettings* new_small_tool_settings(bool developer_extras);

}
