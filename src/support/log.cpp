/*
 * Sends each record to a standard stream, the log file and a sink, in that order, as far as each
 * applies. The file path and the sink are shared state under g_mutex, while the output descriptor
 * is an atomic of its own. Capture works by placing its own sink in front of the current one and
 * putting the old one back when destroyed.
 */
#include "support/log.hpp"

#include "support/files.hpp"
#include "support/time_text.hpp"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace corvanta::log {

namespace {

std::mutex g_mutex;
std::optional<std::filesystem::path> g_file;
Sink g_sink;
std::atomic<int> g_out_descriptor { STDOUT_FILENO };

std::string_view level_name(Level level)
{
    switch (level) {
    case Level::debug: return "DEBUG";
    case Level::info: return "INFO";
    case Level::warning: return "WARN";
    case Level::error: return "ERROR";
    }
    return "INFO";
}

std::string local_time() { return local_time_text(std::chrono::system_clock::now(), "%Y-%m-%d %H:%M:%S"); }

// One write(2) per record so lines from several threads or processes never
// interleave; a record that cannot be written has nowhere to be reported.
void write_record(int descriptor, std::string_view text) { (void)write_all(descriptor, text); }

void append_to_file(const std::filesystem::path& path, std::string_view record)
{
    // Opened anew for each record, so a log file that was moved or deleted is created again at the
    // next line. O_APPEND places each write at the current end, even with several processes
    // writing. If the open fails, the record is dropped from the file only.
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    write_record(descriptor, record);
    ::close(descriptor);
}

}

void write(Level level, Stream stream, std::string_view line)
{
    std::string echoed(line);
    echoed.push_back('\n');
    Sink sink;
    std::optional<std::filesystem::path> file;
    {
        // Only the copies are made under the lock. The sink runs after it is released, so it can
        // log or call set_sink itself without a deadlock.
        std::lock_guard lock(g_mutex);
        sink = g_sink;
        file = g_file;
    }
    if (stream == Stream::out)
        write_record(g_out_descriptor.load(), echoed);
    else if (stream == Stream::err)
        write_record(STDERR_FILENO, echoed);
    if (file) {
        std::string record = local_time();
        record += '\t';
        record += level_name(level);
        record += '\t';
        record += echoed;
        append_to_file(*file, record);
    }
    if (sink)
        sink(level, line);
}

void set_file(std::optional<std::filesystem::path> path)
{
    std::lock_guard lock(g_mutex);
    g_file = std::move(path);
}

Sink set_sink(Sink sink)
{
    std::lock_guard lock(g_mutex);
    // The swap leaves the old sink in the parameter, which is then returned.
    std::swap(g_sink, sink);
    return sink;
}

void set_out_descriptor(int descriptor) { g_out_descriptor.store(descriptor); }

struct Capture::State {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

Capture::Capture()
    : m_state(std::make_shared<State>())
{
    // The sink holds shared ownership of the state, because a write() on another thread may have
    // copied the sink and still call it after this Capture is gone. `previous` is shared for
    // another reason: the old sink is known only once set_sink returns, after the lambda was
    // built.
    auto state = m_state;
    auto previous = std::make_shared<Sink>();
    *previous = set_sink([state, previous](Level level, std::string_view line) {
        {
            std::lock_guard lock(state->mutex);
            state->lines.emplace_back(line);
        }
        if (*previous)
            (*previous)(level, line);
    });
    m_previous = *previous;
}

// Nested captures must end in reverse order: ending the outer one first would drop the inner sink,
// and the inner one would later bring the outer's back.
Capture::~Capture() { set_sink(m_previous); }

std::vector<std::string> Capture::lines() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->lines;
}

bool Capture::contains(std::string_view fragment) const
{
    // Searches a copy, so the lock is not held during the search.
    auto all = lines();
    return std::any_of(all.begin(), all.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

}
