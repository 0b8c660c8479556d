/*
 * Reports an unrecoverable failure, then picks the ending by thread, using two atomics that any
 * thread can read without a lock.
 */
#include "support/fatal.hpp"

#include "support/log.hpp"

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
    // Succeeds only while no thread is recorded, so later calls change nothing. Until the first
    // call no thread counts as main, and fatal() throws everywhere.
    g_main_thread.compare_exchange_strong(none, std::this_thread::get_id());
}

bool is_main_thread() { return g_main_thread.load() == std::this_thread::get_id(); }

void fatal(std::string_view message, std::source_location location)
{
    if (auto handler = g_handler.load())
        handler(message, location);
    else
        log::err("fatal: " + std::string(message) + " (" + location.file_name() + ":" + std::to_string(location.line()) + ")");
    if (is_main_thread()) {
        std::fflush(stderr);
        // _exit skips static destructors and atexit handlers, which could touch state that other
        // threads still use.
        _exit(101);
    }
    throw FatalError(std::string(message));
}

}
