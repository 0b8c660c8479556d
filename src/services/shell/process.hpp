#pragma once
// Child processes started with posix_spawn: never through a shell string
// unless the program itself is the shell.
#include <filesystem>
#include <string>
#include <vector>

#include "support/result.hpp"

namespace corvanta::shell {

struct ProcessOutput {
    std::string standard_output;  // raw bytes
    std::string standard_error;
    int exit_status = 0;
    bool cut_short = false;  // a stream reached the cap and the child was ended
};

// Runs argv[0] (an absolute path) in working_folder with the inherited
// environment and standard input from /dev/null, in a process group of its
// own; both output streams are read to their end together and the child is
// waited for. A stream that reaches `max_stream_bytes` ends the group at
// once and the output so far is answered. The error is the system's
// description of why the start or the wait failed, or says the program quits.
Result<ProcessOutput> run_and_collect(const std::vector<std::string>& argv, const std::filesystem::path& working_folder,
    std::size_t max_stream_bytes);

// Ends every child that run_and_collect still waits for, with everything it
// started, and refuses new ones: the program is quitting, and a command must
// neither outlive it nor keep a thread from ending.
void end_running_children();

// Starts argv[0] (searched in PATH when it has no slash) and does not wait;
// the child is reaped in the background.
Status start_detached(const std::vector<std::string>& argv);

}
