#include "platform/single_instance.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace corvanta::platform {

namespace {

constexpr uint32_t largest_request = 1 << 20;
// How long a later start keeps trying: the primary may be between its lock
// and its listen, or busy with many connections that send nothing.
constexpr auto hand_over_deadline = std::chrono::seconds(10);
constexpr auto client_deadline = std::chrono::milliseconds(500);
constexpr size_t largest_waiting = 64;  // clients read at once; more wait in the backlog

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

Status safe_folder(const std::filesystem::path& folder)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return fail(ErrorKind::Io, system_error("Failed to create " + folder.string()));
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0)
        return fail(ErrorKind::Io, system_error("Failed to inspect " + folder.string()));
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 077) != 0)
        return fail(ErrorKind::Io, folder.string() + " is not a private folder of this user");
    return {};
}

bool same_user(int fd)
{
    ucred peer {};
    socklen_t length = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

bool write_all(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool read_all(int fd, char* data, size_t size)
{
    while (size > 0) {
        ssize_t got = recv(fd, data, size, 0);
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// The working folder, then each argument, each ended by a NUL byte.
std::string encode(const StartRequest& request)
{
    std::string body = request.working_folder + '\0';
    for (const auto& arg : request.args)
        body += arg + '\0';
    return body;
}

StartRequest decode(const std::string& body)
{
    StartRequest request;
    size_t at = body.find('\0');
    request.working_folder = body.substr(0, at);
    while (at != std::string::npos && at + 1 < body.size()) {
        size_t next = body.find('\0', at + 1);
        request.args.push_back(body.substr(at + 1, next - at - 1));
        at = next;
    }
    return request;
}

Result<sockaddr_un> socket_address(const std::filesystem::path& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path)
        return fail(ErrorKind::Io, "socket path too long: " + path.string());
    std::strcpy(address.sun_path, path.c_str());
    return address;
}

// A later start that connected and is still sending its request.
struct Client {
    int fd;
    std::chrono::steady_clock::time_point deadline;
    std::string received;  // the 4-byte size, then the body
};

// Serves every later start on one listener thread: clients are read side by
// side without blocking, each within its own short deadline, so one that
// connects and sends nothing never holds up the others.
class Primary final : public SingleInstance {
public:
    Primary(int lock_fd, int listen_fd, std::function<void(StartRequest)> callback)
        : m_lock_fd(lock_fd), m_listen_fd(listen_fd), m_callback(std::move(callback))
    {
        if (pipe2(m_wake, O_CLOEXEC) != 0)
            m_wake[0] = m_wake[1] = -1;
        m_thread = std::thread([this] { listen_loop(); });
    }
    ~Primary() override
    {
        if (m_wake[1] >= 0)
            (void)!write(m_wake[1], "x", 1);
        m_thread.join();
        for (const auto& client : m_clients)
            close(client.fd);
        for (int fd : {m_listen_fd, m_lock_fd, m_wake[0], m_wake[1]})
            if (fd >= 0)
                close(fd);
    }
    Role role() const override { return Role::Primary; }

private:
    void listen_loop()
    {
        for (;;) {
            // While full, later connections wait their turn in the backlog.
            short accepting = m_clients.size() < largest_waiting ? POLLIN : 0;
            std::vector<pollfd> fds{{m_listen_fd, accepting, 0}, {m_wake[0], POLLIN, 0}};
            for (const auto& client : m_clients)
                fds.push_back({client.fd, POLLIN, 0});
            int ready = poll(fds.data(), fds.size(), wait_milliseconds());
            if (ready < 0 && errno != EINTR)
                return;
            if (ready > 0 && fds[1].revents)
                return;
            if (ready > 0)
                serve_ready(fds);
            drop_late_clients();
        }
    }
    int wait_milliseconds() const
    {
        if (m_clients.empty())
            return -1;
        auto soonest = m_clients.front().deadline;
        for (const auto& client : m_clients)
            soonest = std::min(soonest, client.deadline);
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(soonest - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<std::int64_t>(left.count() + 1, 0));
    }
    void serve_ready(const std::vector<pollfd>& fds)
    {
        // Clients first: accepting may grow the list the descriptors were taken from.
        std::vector<Client> still_reading;
        for (size_t i = 0; i < m_clients.size(); ++i) {
            if (fds[i + 2].revents && !read_some(m_clients[i]))
                close(m_clients[i].fd);
            else
                still_reading.push_back(std::move(m_clients[i]));
        }
        m_clients = std::move(still_reading);
        if (fds[0].revents & POLLIN)
            accept_client();
    }
    void accept_client()
    {
        int fd = accept4(m_listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (!same_user(fd)) {
            close(fd);
            return;
        }
        m_clients.push_back({fd, std::chrono::steady_clock::now() + client_deadline, {}});
    }
    // Reads what the client has sent; false once it is done with (answered or refused).
    bool read_some(Client& client)
    {
        char buffer[16384];
        ssize_t got = recv(client.fd, buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return true;
        if (got <= 0)
            return false;
        client.received.append(buffer, static_cast<size_t>(got));
        if (client.received.size() < sizeof(uint32_t))
            return true;
        uint32_t size = 0;
        std::memcpy(&size, client.received.data(), sizeof size);
        if (size > largest_request || client.received.size() > sizeof size + size)
            return false;
        if (client.received.size() < sizeof size + size)
            return true;
        if (write_all(client.fd, "k", 1))
            m_callback(decode(client.received.substr(sizeof size)));
        return false;
    }
    void drop_late_clients()
    {
        auto now = std::chrono::steady_clock::now();
        std::erase_if(m_clients, [now](const Client& client) {
            if (client.deadline > now)
                return false;
            close(client.fd);
            return true;
        });
    }

    int m_lock_fd;
    int m_listen_fd;
    int m_wake[2] = {-1, -1};
    std::function<void(StartRequest)> m_callback;
    std::vector<Client> m_clients;
    std::thread m_thread;
};

class Later final : public SingleInstance {
public:
    Later(Role role, std::string why) : m_role(role), m_why(std::move(why)) {}
    Role role() const override { return m_role; }
    std::string why_not_reached() const override { return m_why; }

private:
    Role m_role;
    std::string m_why;
};

// One attempt to hand this start over to the primary; waiting in its backlog
// and for its answer counts against the deadline. The error is the reason.
Status hand_over_once(const sockaddr_un& address, const std::string& body, std::chrono::steady_clock::time_point deadline)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return fail(ErrorKind::Io, system_error("Failed to open a socket"));
    auto left = std::max(std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now()),
        std::chrono::microseconds(1000));
    timeval wait{static_cast<time_t>(left.count() / 1000000), static_cast<suseconds_t>(left.count() % 1000000)};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::string why = std::strerror(errno);
        close(fd);
        return fail(why);
    }
    uint32_t size = static_cast<uint32_t>(body.size());
    char ack = 0;
    bool done = same_user(fd) && write_all(fd, reinterpret_cast<const char*>(&size), sizeof size)
        && write_all(fd, body.data(), body.size()) && read_all(fd, &ack, 1) && ack == 'k';
    close(fd);
    if (!done)
        return fail("it did not take the start over");
    return {};
}

Result<int> listen_on(const sockaddr_un& address)
{
    unlink(address.sun_path);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return fail(ErrorKind::Io, system_error("Failed to open a socket"));
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, SOMAXCONN) != 0) {
        close(fd);
        return fail(ErrorKind::Io, system_error("Failed to listen for later starts"));
    }
    return fd;
}

}

Result<std::unique_ptr<SingleInstance>> SingleInstance::claim(const std::filesystem::path& folder,
    const StartRequest& self, std::function<void(StartRequest)> on_later_start)
{
    TRY_STATUS(safe_folder(folder));
    sockaddr_un address = TRY(socket_address(folder / "corvanta.sock"));
    std::filesystem::path lock_path = folder / "corvanta.lock";
    int lock_fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_fd < 0)
        return fail(ErrorKind::Io, system_error("Failed to open " + lock_path.string()));
    // The lock is held for the life of the primary, so only it ever replaces
    // the socket. A primary busy with other connections, or not listening yet,
    // is tried again until the deadline; one that is ending has closed its
    // socket but may hold the lock a moment longer, so each round also tries
    // for the lock, and this start becomes the primary once it is free.
    std::string body = encode(self);
    auto deadline = std::chrono::steady_clock::now() + hand_over_deadline;
    while (flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
        auto handed = hand_over_once(address, body, deadline);
        if (handed || std::chrono::steady_clock::now() >= deadline) {
            close(lock_fd);
            return std::unique_ptr<SingleInstance>(std::make_unique<Later>(handed ? Role::HandedOver : Role::NotReached,
                handed ? std::string() : "Corvanta is running but could not be reached (" + handed.error().message + ")"));
        }
        usleep(100 * 1000);
    }
    auto listen_fd = listen_on(address);
    if (!listen_fd) {
        close(lock_fd);
        return std::unexpected(listen_fd.error());
    }
    return std::unique_ptr<SingleInstance>(std::make_unique<Primary>(lock_fd, *listen_fd, std::move(on_later_start)));
}

}
