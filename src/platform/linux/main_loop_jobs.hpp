#pragma once
// Work handed to the GTK main loop from any thread. Once the loop has ended,
// queued work is released unrun and later work is released at once, so a
// thread waiting on a promise inside that work learns it will never run
// instead of waiting for ever (and keeping the program from exiting).
#include <functional>

namespace corvanta::platform {

void post_to_main_loop(std::function<void()> work);
// Main thread, after the loop has returned.
void close_main_loop_jobs();

}
