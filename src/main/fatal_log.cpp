/*
 * Records starts and fatal failures in a log file and shows at most one message box while the
 * program is starting. Ordinary failures go through report_fatal, which opens the log by path;
 * signal_handler can neither lock nor allocate, so it writes to a descriptor opened beforehand.
 * set_log_file_path keeps both routes on the same file. install_panic_logger has to run on the
 * main thread, which it marks as such, and log_startup then moves the log to the given
 * identifier's folder.
 */
#include "main/fatal_log.hpp"

#include "platform/folders.hpp"
#include "support/fatal.hpp"
#include "support/log.hpp"
#include "support/signal_stack.hpp"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace corvanta::startup {

std::atomic<uint8_t> STARTUP_PHASE { 0 };

namespace {

// Guards g_log_path and keeps swaps of the signal descriptor in step with it.
std::mutex g_path_mutex;
std::optional<std::filesystem::path> g_log_path;
std::mutex g_box_mutex;
MessageBoxShower g_box_shower;

// For signal handlers, which may only write: the log's descriptor, opened
// in advance, and the local-time offset to stamp records without libc.
std::atomic<int> g_signal_fd { -1 };
std::atomic<long> g_utc_offset_seconds { 0 };

// Lists up to 64 frames, leaving out frame 0, which is this function. backtrace_symbols returns a
// single block, so one free releases all the names; if it returns null the trace is empty.
std::string stack_trace()
{
    void* frames[64];
    int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    std::string trace;
    for (int i = 1; symbols && i < count; ++i) {
        trace += "  ";
        trace += symbols[i];
        trace += '\n';
    }
    free(symbols);
    return trace;
}

void reopen_signal_descriptor(const std::optional<std::filesystem::path>& path)
{
    int fd = path ? ::open(path->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644) : -1;
    // The new descriptor is published before the old one is closed, so a handler that loads it
    // from here on gets the new one. No path, or a failed open, stores -1, which turns signal
    // records off.
    int old = g_signal_fd.exchange(fd);
    if (old >= 0)
        ::close(old);
    // The offset is worked out here because localtime_r may take locks and so cannot be called in
    // a signal handler.
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    g_utc_offset_seconds = local.tm_gmtoff;
}

// Async-signal-safe: digits only, no allocation.
char* put_number(char* out, long value, int width)
{
    // Fills from the right and pads with zeros: 7 at width 2 gives 07. Digits beyond the width are
    // lost. The result points just past the last digit, ready for the next piece.
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = char('0' + value % 10);
    return out + width;
}

void signal_handler(int number)
{
    int fd = g_signal_fd.load();
    if (fd >= 0) {
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        long seconds = now.tv_sec + g_utc_offset_seconds.load();
        // Local seconds split into whole days and the rest: 90061 gives day 1 and 3661, which
        // prints as 01:01:01.
        long days = seconds / 86400, rest = seconds % 86400;
        // Civil date from days since 1970-01-01.
        long z = days + 719468, era = z / 146097, doe = z - era * 146097;
        // Years are counted from March, so the leap day falls at the end. For day 0, z is 719468,
        // era 4 and doe 135080, giving yoe 369, doy 306 and mp 10: day 1, month 1, year 369 + 1600
        // + 1 = 1970.
        long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
        long day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9, year = yoe + era * 400 + (month <= 2);
        // The record takes 43 bytes: 19 for the time, 21 for the text, 2 for the number and the
        // line end.
        char record[96];
        char* p = put_number(record, year, 4);
        *p++ = '-'; p = put_number(p, month, 2); *p++ = '-'; p = put_number(p, day, 2); *p++ = ' ';
        p = put_number(p, rest / 3600, 2); *p++ = ':'; p = put_number(p, rest / 60 % 60, 2); *p++ = ':';
        p = put_number(p, rest % 60, 2);
        const char text[] = " Error: fatal signal ";
        for (const char* t = text; *t; ++t) *p++ = *t;
        p = put_number(p, number, 2);
        *p++ = '\n';
        [[maybe_unused]] auto written = ::write(fd, record, size_t(p - record));
    }
    // With the default action restored, the raised signal ends the process as the original would
    // have, so the parent sees the true cause. The signal is blocked while its handler runs and is
    // delivered on return.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// Rethrows the current exception to read its text; one not derived from std::exception keeps
// "Unknown error". The closing abort raises SIGABRT, so signal_handler adds a second, shorter
// record.
void terminate_handler()
{
    std::string message = "Unknown error";
    if (auto current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& exception) {
            message = exception.what();
        } catch (...) {
        }
    }
    report_fatal(message, "terminate");
    std::abort();
}

void fatal_handler(std::string_view message, const std::source_location& location) { report_fatal(message, location); }

// The main thread gets a box in phases 0 and 1, other threads only in phase 0.
bool box_is_due()
{
    uint8_t phase = STARTUP_PHASE.load();
    return is_main_thread() ? phase != 2 : phase == 0;
}

}

void raise_startup_phase(uint8_t phase)
{
    uint8_t current = STARTUP_PHASE.load();
    // A failed exchange reloads current, so the loop stops once another thread has reached the
    // phase. Raising to 1 when it is already 2 changes nothing.
    while (current < phase && !STARTUP_PHASE.compare_exchange_weak(current, phase)) {
    }
}

void set_message_box_shower(MessageBoxShower shower)
{
    std::lock_guard lock(g_box_mutex);
    g_box_shower = std::move(shower);
}

std::optional<std::filesystem::path> log_file_path(std::string_view identifier)
{
    auto state = platform::state_home();
    if (!state)
        return std::nullopt;
    auto folder = *state / std::string(identifier) / "logs";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return std::nullopt;
    return folder / "corvanta.log";
}

void set_log_file_path(std::optional<std::filesystem::path> path)
{
    std::lock_guard lock(g_path_mutex);
    reopen_signal_descriptor(path);
    log::set_file(path);
    // Moved last, since both calls above still read path.
    g_log_path = std::move(path);
}

std::optional<std::filesystem::path> get_log_file_path()
{
    std::lock_guard lock(g_path_mutex);
    return g_log_path;
}

std::string local_timestamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void append_log_line(std::string_view text)
{
    auto path = get_log_file_path();
    if (!path)
        return;
    // Opened afresh for each record, so a deleted log is created again, and O_APPEND puts each
    // write at the current end. Without a path or a descriptor the record is dropped.
    int fd = ::open(path->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // One write per record, so records of simultaneous failures never mix.
    std::string record = local_timestamp() + " " + std::string(text) + "\n";
    [[maybe_unused]] auto written = ::write(fd, record.data(), record.size());
    ::close(fd);
}

void install_panic_logger()
{
    mark_main_thread();
    // Set before the signal handlers go in, so the first signal already finds a descriptor.
    set_log_file_path(log_file_path("app.velmaronworks.corVanta"));
    set_fatal_handler(fatal_handler);
    std::set_terminate(terminate_handler);
    // On an alternate stack, so a stack overflow still gets its record.
    use_alternate_signal_stack();
    struct sigaction action {};
    action.sa_handler = signal_handler;
    // Without this flag the handler would run on the overflowed stack itself.
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int number : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT })
        sigaction(number, &action, nullptr);
}

void log_startup(std::string_view identifier, std::string_view version)
{
    auto path = log_file_path(identifier);
    std::error_code error;
    if (path) {
        auto size = std::filesystem::file_size(*path, error);
        // A log of 204800 bytes is kept, one of 204801 is removed. This comes before
        // set_log_file_path, which would otherwise open its descriptor on the file about to be
        // removed. A missing file sets error and is left alone.
        if (!error && size >= log_trim_size)
            std::filesystem::remove(*path, error);
    }
    set_log_file_path(path);
    raise_startup_phase(1);
    append_log_line("Corvanta " + std::string(version) + " starts on linux x86_64");
}

void report_fatal(std::string_view message, const std::source_location& location)
{
    std::string where = std::string(location.file_name()) + ":" + std::to_string(location.line()) + ":" + std::to_string(location.column());
    report_fatal(message, where);
}

void report_fatal(std::string_view message, std::string_view location_text)
{
    // The views need not end in a null byte, so their lengths are passed along.
    std::fprintf(stderr, "fatal error: %.*s (%.*s)\n", int(message.size()), message.data(), int(location_text.size()), location_text.data());
    append_log_line("Error: " + std::string(message) + " (" + std::string(location_text) + ")\n" + stack_trace());
    if (!box_is_due())
        return;
    // The exchange claims the box: of several threads failing together, only the one that did not
    // read 2 goes on.
    if (STARTUP_PHASE.exchange(2) == 2)
        return; // another failure showed its box first
    std::string details;
    if (auto path = get_log_file_path())
        details = "\n\nMore details are in " + path->string();
    std::string text = "Corvanta could not start.\n\n" + std::string(message) + details;
    // Copied under the lock and called outside it, because the box waits for the user and would
    // hold up set_message_box_shower.
    MessageBoxShower shower;
    {
        std::lock_guard lock(g_box_mutex);
        shower = g_box_shower;
    }
    if (shower)
        shower("Corvanta", text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

}
