#include "main/app_main.hpp"

#include "app_windows/shell.hpp"
#include "support/child_environment.hpp"
#include "support/log.hpp"

#include <cerrno>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--fatal-dialog") == 0)
        return corvanta::startup::show_fatal_dialog();
    int status = corvanta::startup::app_main(argc, argv);
    // Asked by a page (after an update or a restore): start afresh in place.
    if (corvanta::app_windows::restart_requested()) {
        execve("/proc/self/exe", argv, corvanta::ChildEnvironment().get());
        corvanta::log::err(std::string("Failed to restart Corvanta: ") + std::strerror(errno));
    }
    return status;
}
