#pragma once
// The program's one logging path: every line a component reports goes here,
// once, as one record in the log file (when one is set) and, where the line
// belongs on a standard stream, on that stream too. Never log clipboard
// values, passwords or tokens.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::log {

enum class Level { debug, info, warning, error };

// Where the line is echoed besides the log file.
enum class Stream { none, out, err };

// Writes one record: the log file gets "<local time>\t<LEVEL>\t<line>", the
// stream gets the line alone (as the stream's readers expect it).
void write(Level level, Stream stream, std::string_view line);

// The usual cases: a line meant for standard output, one for standard error,
// and one for the log file only.
inline void out(std::string_view line) { write(Level::info, Stream::out, line); }
inline void err(std::string_view line) { write(Level::error, Stream::err, line); }
inline void warn(std::string_view line) { write(Level::warning, Stream::err, line); }
inline void note(std::string_view line) { write(Level::info, Stream::none, line); }

// The log file; unset (the default) writes to the streams only.
void set_file(std::optional<std::filesystem::path> path);

// Tests and tools: every record also goes to the sink (level, line). Returns
// the previous sink. Set from one thread before use.
using Sink = std::function<void(Level, std::string_view)>;
Sink set_sink(Sink sink);

// Where standard-output lines go: corvanta-invoke keeps its own standard
// output for replies and points this at standard error.
void set_out_descriptor(int descriptor);

// RAII capture for tests: collects every record's line while alive.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    // All lines so far, one per record.
    std::vector<std::string> lines() const;
    bool contains(std::string_view fragment) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    Sink m_previous;
};

}
