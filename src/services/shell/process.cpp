/*
 * Starts child processes in two ways: run_and_collect captures a child's output and waits for it,
 * while start_detached returns with the child still running. A collected child passes through a
 * fixed course: spawn, entry in the shared RunningChildren list, drain, removal, reaping.
 * end_running_children may be called from another thread meanwhile; it sets a flag that refuses
 * later entries, then wakes the readers and kills the groups in the list.
 */
#include "services/shell/process.hpp"

#include "support/child_environment.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>


namespace corvanta::shell {

namespace {

class Attributes {
public:
    Attributes() { posix_spawnattr_init(&m_attributes); }
    ~Attributes() { posix_spawnattr_destroy(&m_attributes); }
    posix_spawnattr_t* get() { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes;
};

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&m_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    posix_spawn_file_actions_t* get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// Owns both ends; -1 marks an end as closed, so one closed early is not closed again by the
// destructor.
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
    // Close-on-exec keeps these descriptors out of children that other threads start meanwhile,
    // where a stray write end would hold off the end of the stream. The copies dup2 makes in the
    // child do not carry the flag.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return fail(std::strerror(errno));
    pipe.read_end = ends[0];
    pipe.write_end = ends[1];
    return {};
}

// The pointers borrow from the strings, so argv must outlive the result. The closing null marks
// the end of the list for exec.
std::vector<char*> to_argv(const std::vector<std::string>& argv)
{
    std::vector<char*> pointers;
    for (const auto& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// The children run_and_collect waits for, by process group, each with the
// descriptor that wakes its reader. Never destroyed: readers may still be
// leaving while the program ends.
class RunningChildren {
public:
    // False once the program quits; the caller then ends the child itself.
    bool add(pid_t group, int wake)
    {
        std::lock_guard lock(m_mutex);
        if (m_quitting)
            return false;
        // The wake descriptor must stay open until remove returns, because end_all writes to it
        // under the lock.
        m_children[group] = wake;
        return true;
    }
    // Whether the program quit meanwhile (the child may have been ended for it).
    bool remove(pid_t group)
    {
        std::lock_guard lock(m_mutex);
        m_children.erase(group);
        return m_quitting;
    }
    void end_all()
    {
        std::lock_guard lock(m_mutex);
        // Set under the same lock as the kills, so a child is either in the list and ended here or
        // refused by add.
        m_quitting = true;
        // The wake frees a reader even if a descendant that left the group still holds the pipe
        // open; the negative id addresses the whole group.
        for (auto [group, wake] : m_children) {
            std::uint64_t one = 1;
            (void)!::write(wake, &one, sizeof one);
            ::kill(-group, SIGKILL);
        }
    }

private:
    std::mutex m_mutex;
    std::map<pid_t, int> m_children;
    bool m_quitting = false;
};

RunningChildren& running_children()
{
    static auto* children = new RunningChildren;
    return *children;
}

struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

enum class Drained { Ended, Capped, Woken };

// Reads both pipes until both reach their end, so a child that fills one
// cannot stall while the other is being read; stops early when a stream
// reaches the cap or the wake descriptor fires.
Drained drain(Pipe& out, Pipe& err, int wake, std::size_t cap, ProcessOutput& output)
{
    pollfd fds[3] = {{out.read_end, POLLIN, 0}, {err.read_end, POLLIN, 0}, {wake, POLLIN, 0}};
    std::string* sinks[2] = {&output.standard_output, &output.standard_error};
    int open_count = 2;
    std::vector<char> buffer(65536);
    while (open_count > 0) {
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            return Drained::Ended;
        }
        if (fds[2].revents)
            return Drained::Woken;
        for (int i = 0; i < 2; ++i) {
            // A hang-up must be read too: read then reports the end, while skipping it would make
            // poll return at once, over and over.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // Each sink holds at most cap bytes, so room cannot wrap. One byte more than room is
            // asked for, to tell a full stream from one that goes on: with cap 10 and 8 bytes
            // held, 2 more are kept and reading continues, but 3 give 2 kept and Capped.
            std::size_t room = cap - sinks[i]->size();
            ssize_t count = ::read(fds[i].fd, buffer.data(), std::min(buffer.size(), room + 1));
            if (count > 0) {
                sinks[i]->append(buffer.data(), std::min(std::size_t(count), room));
                if (std::size_t(count) > room)
                    return Drained::Capped;
            } else if (count == 0 || errno != EINTR) {
                // poll ignores negative descriptors, so the other stream can be awaited alone;
                // Pipe still owns the real one.
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    return Drained::Ended;
}

Status wait_until_ended(pid_t pid)
{
    siginfo_t info {};
    while (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) < 0) {
        if (errno != EINTR)
            return fail(std::strerror(errno));
    }
    return {};
}

Result<int> wait_for(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return fail(std::strerror(errno));
    }
    // A child ended by a signal has no exit status, so SIGKILL, 9, is given as 137, as shells do.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}

Result<ProcessOutput> run_and_collect(const std::vector<std::string>& argv, const std::filesystem::path& working_folder,
    std::size_t max_stream_bytes)
{
    Pipe out, err;
    TRY_STATUS(open_pipe(out));
    TRY_STATUS(open_pipe(err));
    Descriptor wake { ::eventfd(0, EFD_CLOEXEC) };
    if (wake.fd < 0)
        return fail(std::strerror(errno));
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), out.write_end, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), err.write_end, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(actions.get(), working_folder.c_str());
    // A group of its own, so ending it also ends what the command started.
    Attributes attributes;
    posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETPGROUP);
    // Group 0 means the child's own pid, which is why pid serves as the group id below.
    posix_spawnattr_setpgroup(attributes.get(), 0);
    pid_t pid = 0;
    auto arguments = to_argv(argv);
    int code = ::posix_spawn(&pid, arguments[0], actions.get(), attributes.get(), arguments.data(), ChildEnvironment().get());
    if (code != 0)
        return fail(std::strerror(code));
    // The parent's write ends must go before draining, or the pipes never reach their end.
    out.close_write();
    err.close_write();
    ProcessOutput output;
    bool registered = running_children().add(pid, wake.fd);
    Drained drained = registered ? drain(out, err, wake.fd, max_stream_bytes, output) : Drained::Woken;
    if (drained != Drained::Ended)
        ::kill(-pid, SIGKILL);
    // Registered until it has ended, so a quit still reaches a child that
    // closed its output and goes on; it stays unreaped (its group id cannot
    // be reused) until it is out of the list.
    auto ended = wait_until_ended(pid);
    bool quitting = !registered || running_children().remove(pid);
    // Reaps before a failure in ended is passed on, so that returning early does not skip it.
    auto status = wait_for(pid);
    TRY_STATUS(ended);
    output.exit_status = TRY(status);
    output.cut_short = drained == Drained::Capped;
    if (drained == Drained::Woken || quitting)
        return fail("the program is quitting");
    return output;
}

void end_running_children() { running_children().end_all(); }

Status start_detached(const std::vector<std::string>& argv)
{
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    Attributes attributes;
    posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSID);
    // A session of its own takes the child out of the program's process group and away from its
    // terminal.
    pid_t pid = 0;
    auto arguments = to_argv(argv);
    int code = ::posix_spawnp(&pid, arguments[0], actions.get(), attributes.get(), arguments.data(), ChildEnvironment().get());
    if (code != 0)
        return fail(std::strerror(code));
    // Waits only to reap; without it the ended child would stay a zombie while the program runs.
    std::thread([pid] { (void)wait_for(pid); }).detach();
    return {};
}

}
