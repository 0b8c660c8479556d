/*
 * Supplies the default options for link requests, with the system's resolver as the look-up, and
 * copies a set of options into a new HTTP request.
 */
#include "services/link_metadata/network.hpp"

#include <netdb.h>
#include <sys/socket.h>

namespace corvanta::link_metadata {

bool resolve_with_system(const std::string& domain)
{
    addrinfo hints {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int code = getaddrinfo(domain.c_str(), "80", &hints, &found);
    if (found)
        freeaddrinfo(found);
    return code == 0;
}

const NetworkOptions& default_network()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for default arguments.
    static const NetworkOptions options = [] {
        NetworkOptions built;
        built.resolve = resolve_with_system;
        built.favicon_host = CORVANTA_FAVICON_HOST;
        return built;
    }();
    return options;
}

http::Request make_request(const NetworkOptions& network, http::Method method, std::string url)
{
    http::Request request;
    request.method = method;
    request.url = std::move(url);
    request.connect_to = network.connect_to;
    request.ca_file = network.ca_file;
    request.address_rule = network.address_rule;
    return request;
}

}
