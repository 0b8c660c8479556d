#pragma once
// Loopback http and https servers standing in for the web: names under
// ".test" are routed to them (https with a throw-away certificate made
// here), every request is recorded, and each test says what a path answers.
#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/link_metadata/network.hpp"
#include "support/temp_dir.hpp"

namespace corvanta::testing {

struct SeenRequest {
    std::string method;
    std::string host;
    std::string target;  // path and query
    std::string range;   // the Range header, if any
    std::string user_agent;
};

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

class LoopbackSites {
public:
    LoopbackSites();
    ~LoopbackSites();
    LoopbackSites(const LoopbackSites&) = delete;
    LoopbackSites& operator=(const LoopbackSites&) = delete;

    // What "<host><path>" answers (host without port, e.g. "example.test").
    void on(const std::string& host, const std::string& path, Handler handler);
    void page(const std::string& host, const std::string& path, int status, const std::string& html);

    // Routes every ".test" name of `hosts` to the servers; the resolver knows
    // only those names. The favicon service is "favicons.test".
    link_metadata::NetworkOptions network() const;
    std::vector<SeenRequest> requests() const;
    std::vector<SeenRequest> requests_to(const std::string& host) const;
    void forget_requests();

    int http_port() const { return m_http_port; }
    int https_port() const { return m_https_port; }

private:
    void answer(const httplib::Request& request, httplib::Response& response);
    void serve(httplib::Server& server, int& port, std::thread& thread);

    TempDir m_dir;
    std::unique_ptr<httplib::Server> m_http;
    std::unique_ptr<httplib::SSLServer> m_https;
    std::thread m_http_thread;
    std::thread m_https_thread;
    int m_http_port = 0;
    int m_https_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, Handler> m_handlers;
    std::vector<SeenRequest> m_seen;
};

// Serves `body` honouring a single "bytes=a-b" range (206 with Content-Range).
void serve_with_ranges(const httplib::Request& request, httplib::Response& response, const std::string& body,
    const std::string& type = "audio/mpeg");

}
