/*
 * Runs the X server, the helper programs and the clipboard owner that the X11 tests talk to. Child
 * processes go through spawn(), which looks the program up in PATH, sets DISPLAY and ties the
 * child's life to ours; the callers differ in what they do with its output and in who waits for
 * it. A server is started first, and its display string is then handed to the commands and to
 * TestOwner. TestOwner answers selection requests on a thread of its own, sharing one Xlib
 * connection with the test thread and guarding its request log and stop flag with a mutex.
 */
#include "x11_test_env.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#undef Status

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace corvanta::testing {

namespace {

std::optional<std::string> find_program(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // Empty PATH parts are passed over. With "/usr/bin:/bin" the parts end at 8 and 13; start then
    // becomes 14, past the size of 13, which ends the loop.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// The result borrows the characters of the given strings, so they must outlive it and stay
// unchanged. The closing null pointer is what execve() needs to find the end.
std::vector<char*> c_arguments(const std::vector<std::string>& arguments)
{
    std::vector<char*> result;
    for (const auto& argument : arguments)
        result.push_back(const_cast<char*>(argument.c_str()));
    result.push_back(nullptr);
    return result;
}

// The environment with DISPLAY replaced.
std::vector<std::string> environment_for(const std::string& display)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0)
            result.emplace_back(*entry);
    result.push_back("DISPLAY=" + display);
    return result;
}

// Forks rather than posix_spawn so the child can be told to end with us: an
// Xvfb or xclip must not outlive a test process that crashed or was killed.
pid_t spawn(const std::string& display, const std::vector<std::string>& arguments, int output_fd)
{
    // The lookup and the argument arrays are finished before fork(), since a child forked from a
    // process with several threads should not allocate memory. A missing program or a failed fork
    // gives -1; a failed execve() shows up later as exit code 127.
    auto program = find_program(arguments.front());
    if (!program)
        return -1;
    auto argv = c_arguments(arguments);
    auto environment = environment_for(display);
    auto envp = c_arguments(environment);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died between fork() and prctl(), no signal will come any more, so the child
    // checks for a changed parent and leaves by itself.
    if (getppid() != parent)
        _exit(127);
    int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, 0);
    // Without an output descriptor, standard output goes to /dev/null. The copy made by dup2()
    // does not inherit close-on-exec, so it survives execve().
    dup2(output_fd >= 0 ? output_fd : null_fd, 1);
    dup2(null_fd, 2);
    execve(program->c_str(), argv.data(), envp.data());
    _exit(127);
}

}

bool program_available(const std::string& name)
{
    return find_program(name).has_value();
}

std::unique_ptr<XvfbServer> XvfbServer::start()
{
    if (!program_available("Xvfb"))
        return nullptr;
    int fds[2];
    if (pipe(fds) != 0)
        return nullptr;
    // Xvfb gets the pipe's write end by number and writes its display number there. That
    // descriptor must stay open across execve(), hence plain pipe() without close-on-exec.
    std::vector<std::string> arguments{"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp",
                                       "-screen", "0", "640x480x24"};
    pid_t pid = spawn("", arguments, -1);
    // With our copy of the write end closed, read() returns 0 if Xvfb exits early, instead of
    // leaving us to wait for the timeout.
    close(fds[1]);
    std::string number;
    pollfd watched{fds[0], POLLIN, 0};
    char c = 0;
    // Reads up to the newline, waiting at most ten seconds for each character. The bytes "99" and
    // a newline become display ":99".
    while (pid > 0 && poll(&watched, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (pid <= 0)
        return nullptr;
    // Built before the check for an empty number, so that returning nothing still stops the
    // process through the destructor.
    auto server = std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + number));
    if (number.empty())
        return nullptr;
    return server;
}

XvfbServer::~XvfbServer()
{
    kill_now();
}

void XvfbServer::kill_now()
{
    if (m_pid <= 0)
        return;
    stop_process(m_pid);
    // Makes a later call, such as the one from the destructor, do nothing; the process has been
    // reaped and its id may belong to another by then.
    m_pid = -1;
}

CommandResult run_on_display(const std::string& display, const std::vector<std::string>& arguments)
{
    CommandResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return result;
    pid_t pid = spawn(display, arguments, fds[1]);
    close(fds[1]);
    char buffer[65536];
    // Output is drained before waitpid(), because a child blocked on a full pipe would never exit.
    // The loop ends when the last holder of the write end closes it, so a background process that
    // keeps standard output open holds it up.
    for (ssize_t count; pid > 0 && (count = read(fds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(count));
    close(fds[0]);
    int status = 0;
    // The exit code stays -1 when the program was not found or was ended by a signal.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exit_code = WEXITSTATUS(status);
    return result;
}

pid_t spawn_on_display(const std::string& display, const std::vector<std::string>& arguments)
{
    return spawn(display, arguments, -1);
}

// Meant for a child of this process, which it also reaps, and it blocks until that child has
// ended. The check matters: kill() with -1 would signal every process we may signal, and with 0
// our own process group.
void stop_process(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

struct TestOwner::Connection {
    Display* display = nullptr;
    Atom clipboard = None;
    Atom targets = None;
};

TestOwner::TestOwner(const std::string& display, std::map<std::string, std::optional<std::string>> targets,
                     bool answers)
    : m_connection(std::make_unique<Connection>()), m_targets(std::move(targets)), m_answers(answers)
{
    // take() and serve() use the same display from two threads, so Xlib's locking is turned on
    // before the connection is opened.
    XInitThreads();
    m_connection->display = XOpenDisplay(display.c_str());
    Display* d = m_connection->display;
    m_connection->clipboard = XInternAtom(d, "CLIPBOARD", False);
    m_connection->targets = XInternAtom(d, "TARGETS", False);
    m_window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    // Waits until the server has handled the window's creation, so window() names an existing
    // window for other clients.
    XSync(d, False);
    // Started last, because serve() uses the display, the atoms and the target map right away.
    m_thread = std::thread([this] { serve(); });
}

TestOwner::~TestOwner()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // The thread must have ended before the display it uses is closed. An idle serve() sees the
    // flag after about ten milliseconds.
    m_thread.join();
    XCloseDisplay(m_connection->display);
}

void TestOwner::take()
{
    XSetSelectionOwner(m_connection->display, m_connection->clipboard, m_window, CurrentTime);
    XFlush(m_connection->display);
}

std::vector<std::string> TestOwner::requested()
{
    std::lock_guard lock(m_mutex);
    return m_requested;
}

void TestOwner::serve()
{
    Display* d = m_connection->display;
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
        }
        // Xlib's own queue is checked before the socket is polled, since events already read in
        // would not make the socket readable again. The short timeout lets the loop look at m_stop
        // regularly.
        if (XPending(d) == 0) {
            pollfd watched{ConnectionNumber(d), POLLIN, 0};
            poll(&watched, 1, 10);
            continue;
        }
        XEvent event;
        XNextEvent(d, &event);
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        char* name = XGetAtomName(d, request.target);
        std::string target = name ? name : "";
        if (name)
            XFree(name);
        {
            std::lock_guard lock(m_mutex);
            // Recorded before the check of m_answers, so an owner that stays silent still shows
            // what it was asked for.
            m_requested.push_back(target);
        }
        if (!m_answers)
            continue;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // None tells the requestor that the request is refused. It stays that way for an unknown
        // target and for a listed one without data.
        reply.property = None;
        if (request.target == m_connection->targets) {
            // The list holds TARGETS itself and each key of the map, with or without data. For
            // format 32 Xlib expects an array of longs, which is what Atom values are.
            std::vector<Atom> atoms{m_connection->targets};
            for (const auto& entry : m_targets)
                atoms.push_back(XInternAtom(d, entry.first.c_str(), False));
            XChangeProperty(d, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
            reply.property = request.property;
        } else if (auto found = m_targets.find(target); found != m_targets.end() && found->second) {
            XChangeProperty(d, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(found->second->data()),
                            static_cast<int>(found->second->size()));
            reply.property = request.property;
        }
        XSendEvent(d, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(d);
    }
}

}
