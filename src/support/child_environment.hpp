#pragma once
// Values the program sets for the processes of its own web views stay out of
// the programs it starts for the user (a browser, a shell command, itself
// after a restart): there they would change how that program runs, and a
// restarted program would take them for the user's own.
#include <string>
#include <vector>

namespace corvanta {

// Sets `name` to `value` for this process and its web views, unless the user
// set `name` already. Called at start, before other threads read the environment.
void set_own_environment(const char* name, const char* value);

// The names set_own_environment set, for launchers that take names to unset.
std::vector<std::string> own_environment_names();

// This process's environment without the values set_own_environment set, as
// a null-terminated list for posix_spawn and execve.
class ChildEnvironment {
public:
    ChildEnvironment();
    char** get() { return m_pointers.data(); }

private:
    std::vector<std::string> m_entries;
    std::vector<char*> m_pointers;
};

}
