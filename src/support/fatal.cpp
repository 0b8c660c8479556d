#include "support/fatal.hpp"

#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace corvanta {

namespace {
std::atomic<FatalHandler> g_handler { nullptr };
std::atomic<std::thread::id> g_main_thread {};
}

void set_fatal_handler(FatalHandler handler) { g_handler.store(handler); }

void mark_main_thread()
{
    std::thread::id none {};
    g_main_thread.compare_exchange_strong(none, std::this_thread::get_id());
}

bool is_main_thread() { return g_main_thread.load() == std::this_thread::get_id(); }

void fatal(std::string_view message, std::source_location location)
{
    if (auto handler = g_handler.load())
        handler(message, location);
    else
        std::fprintf(stderr, "fatal: %.*s (%s:%u)\n", int(message.size()), message.data(), location.file_name(), location.line());
    if (is_main_thread()) {
        std::fflush(stderr);
        _exit(101);
    }
    throw FatalError(std::string(message));
}

}
