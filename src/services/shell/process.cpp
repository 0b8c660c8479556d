#include "services/shell/process.hpp"

#include "support/child_environment.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>


namespace corvanta::shell {

namespace {

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&m_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    posix_spawn_file_actions_t* get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

struct Pipe {
    int read_end = -1;
    int write_end = -1;
    ~Pipe()
    {
        close_read();
        close_write();
    }
    void close_read()
    {
        if (read_end >= 0)
            ::close(read_end);
        read_end = -1;
    }
    void close_write()
    {
        if (write_end >= 0)
            ::close(write_end);
        write_end = -1;
    }
};

Status open_pipe(Pipe& pipe)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return fail(std::strerror(errno));
    pipe.read_end = ends[0];
    pipe.write_end = ends[1];
    return {};
}

std::vector<char*> to_argv(const std::vector<std::string>& argv)
{
    std::vector<char*> pointers;
    for (const auto& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Reads both pipes until both reach their end, so a child that fills one
// cannot stall while the other is being read.
void drain(Pipe& out, Pipe& err, ProcessOutput& output)
{
    pollfd fds[2] = {{out.read_end, POLLIN, 0}, {err.read_end, POLLIN, 0}};
    std::string* sinks[2] = {&output.standard_output, &output.standard_error};
    int open_count = 2;
    char buffer[65536];
    while (open_count > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            ssize_t count = ::read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                sinks[i]->append(buffer, std::size_t(count));
            } else if (count == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}

Result<int> wait_for(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return fail(std::strerror(errno));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}

Result<ProcessOutput> run_and_collect(const std::vector<std::string>& argv, const std::filesystem::path& working_folder)
{
    Pipe out, err;
    TRY_STATUS(open_pipe(out));
    TRY_STATUS(open_pipe(err));
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), out.write_end, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), err.write_end, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(actions.get(), working_folder.c_str());
    pid_t pid = 0;
    auto arguments = to_argv(argv);
    int code = ::posix_spawn(&pid, arguments[0], actions.get(), nullptr, arguments.data(), ChildEnvironment().get());
    if (code != 0)
        return fail(std::strerror(code));
    out.close_write();
    err.close_write();
    ProcessOutput output;
    drain(out, err, output);
    output.exit_status = TRY(wait_for(pid));
    return output;
}

Status start_detached(const std::vector<std::string>& argv)
{
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    auto arguments = to_argv(argv);
    int code = ::posix_spawnp(&pid, arguments[0], actions.get(), &attributes, arguments.data(), ChildEnvironment().get());
    posix_spawnattr_destroy(&attributes);
    if (code != 0)
        return fail(std::strerror(code));
    std::thread([pid] { (void)wait_for(pid); }).detach();
    return {};
}

}
