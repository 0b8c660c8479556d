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
};

// Runs argv[0] (an absolute path) in working_folder with the inherited
// environment and standard input from /dev/null; both output streams are read
// to their end together and the child is waited for. The error is the system's
// description of why the start or the wait failed.
Result<ProcessOutput> run_and_collect(const std::vector<std::string>& argv, const std::filesystem::path& working_folder);

// Starts argv[0] (searched in PATH when it has no slash) and does not wait;
// the child is reaped in the background.
Status start_detached(const std::vector<std::string>& argv);

}
