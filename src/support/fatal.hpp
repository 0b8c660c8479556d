#pragma once
// Unrecoverable failures. fatal() records the failure through the installed
// handler (the fatal-error log), then ends the process with status 101 on the
// main thread, or throws FatalError on any other thread so that only that
// thread's task ends at its boundary.
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvanta {

struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using FatalHandler = void (*)(std::string_view message, const std::source_location& location);

void set_fatal_handler(FatalHandler handler);

// The thread that calls this first is the program's main thread.
void mark_main_thread();
bool is_main_thread();

[[noreturn]] void fatal(std::string_view message, std::source_location location = std::source_location::current());

}
