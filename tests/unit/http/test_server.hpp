#pragma once
// A loopback HTTP server for tests. /echo answers the request it received as
// JSON, /slow answers after two seconds, /redirect/<n> redirects to /echo;
// any other path answers what a test put there with can().
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <arpa/inet.h>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvanta::testing {

struct CannedAnswer {
    CannedAnswer(int answer_status, std::string type, std::string answer_body, std::string redirect_to = {})
        : status(answer_status), content_type(std::move(type)), body(std::move(answer_body)), location(std::move(redirect_to))
    {
    }
    CannedAnswer() = default;

    int status = 200;
    std::string content_type = "text/plain";
    std::string body;
    std::string location;
};

class TestServer {
public:
    TestServer()
    {
        // Loopback requests must never go through a proxy set for the session.
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        auto echo = [](const httplib::Request& request, httplib::Response& response) {
            nlohmann::json headers = nlohmann::json::array();
            for (const auto& [name, value] : request.headers)
                headers.push_back({name, value});
            nlohmann::json answer{{"method", request.method}, {"headers", headers}, {"body", request.body},
                                  {"target", request.target}};
            response.set_content(answer.dump(), "application/json");
        };
        m_server.Get("/echo", echo);
        m_server.Post("/echo", echo);
        m_server.Put("/echo", echo);
        m_server.Delete("/echo", echo);
        m_server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            response.set_content("late", "text/plain");
        });
        auto canned = [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); };
        m_server.Get(".*", canned);
        m_server.Post(".*", canned);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~TestServer()
    {
        m_server.stop();
        m_thread.join();
    }

    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    void can(const std::string& path, CannedAnswer answer)
    {
        std::lock_guard lock(m_mutex);
        m_canned[path] = std::move(answer);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::string base() const { return url(""); }

    // The body and Content-Type of the last request to a canned path.
    std::pair<std::string, std::string> last_request(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        return m_received[path];
    }

    // Header values of that name as the server received them, in order.
    static std::vector<std::string> header_values(const nlohmann::json& echo, std::string name)
    {
        auto lower = [](std::string text) {
            for (char& c : text)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        std::vector<std::string> values;
        for (const auto& pair : echo["headers"])
            if (lower(pair[0].get<std::string>()) == lower(name))
                values.push_back(pair[1].get<std::string>());
        return values;
    }

private:
    void answer(const httplib::Request& request, httplib::Response& response)
    {
        std::lock_guard lock(m_mutex);
        m_received[request.path] = {request.body, request.get_header_value("Content-Type")};
        auto found = m_canned.find(request.path);
        if (found == m_canned.end()) {
            response.status = 404;
            response.set_content("no such route", "text/plain");
            return;
        }
        response.status = found->second.status;
        if (!found->second.location.empty())
            response.set_header("Location", found->second.location);
        response.set_content(found->second.body, found->second.content_type.c_str());
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, CannedAnswer> m_canned;
    std::map<std::string, std::pair<std::string, std::string>> m_received;
};

// Takes one request on a loopback port and keeps its bytes as they came over
// the wire (the test server hides empty header values and GET bodies).
class RawCapture {
public:
    RawCapture()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve_one(); });
    }

    ~RawCapture()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    // The request as received; call after the client has had its answer.
    std::string request()
    {
        std::lock_guard lock(m_mutex);
        return m_request;
    }

private:
    void serve_one()
    {
        int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        std::string received;
        char buffer[4096];
        while (!complete(received)) {
            ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            received.append(buffer, std::size_t(count));
        }
        {
            std::lock_guard lock(m_mutex);
            m_request = received;
        }
        const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(connection, answer, sizeof answer - 1, 0);
        ::close(connection);
    }

    static bool complete(const std::string& received)
    {
        std::size_t end = received.find("\r\n\r\n");
        if (end == std::string::npos)
            return false;
        std::size_t length_at = received.find("Content-Length: ");
        std::size_t length = length_at < end ? std::stoul(received.substr(length_at + 16)) : 0;
        return received.size() >= end + 4 + length;
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::string m_request;
};

}
