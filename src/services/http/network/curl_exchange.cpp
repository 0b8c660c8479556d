// The network module: the program's exchanges and address parsing on
// libcurl, loaded on first use (services/http/network_module.hpp).
#include "services/http/network_module.hpp"

#include <curl/curl.h>
#include <netdb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace corvanta::http {

namespace {

// Ties the handle to its scope, so each early return in exchange still cleans it up.
struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// Threads that start their first exchange together wait here until the one global set-up is done,
// so no handle is made before it.
void initialise_curl_once()
{
    static std::once_flag flag;
    std::call_once(flag, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Compares family and address bytes and leaves out the port: the stored proxy addresses come from
// a look-up without a service, while curl's address has the port it connects to. Families other
// than IPv4 and IPv6 never match.
bool same_address(const sockaddr& a, const sockaddr& b)
{
    if (a.sa_family != b.sa_family)
        return false;
    if (a.sa_family == AF_INET)
        return std::memcmp(&reinterpret_cast<const sockaddr_in&>(a).sin_addr, &reinterpret_cast<const sockaddr_in&>(b).sin_addr, sizeof(in_addr)) == 0;
    return a.sa_family == AF_INET6
        && std::memcmp(&reinterpret_cast<const sockaddr_in6&>(a).sin6_addr, &reinterpret_cast<const sockaddr_in6&>(b).sin6_addr, sizeof(in6_addr)) == 0;
}

// Every address a host name (or literal, brackets allowed) resolves to;
// empty when it does not resolve.
std::vector<sockaddr_storage> resolve_host(std::string host)
{
    // The URL parser gives an IPv6 host in brackets, but getaddrinfo wants it bare: "[::1]"
    // becomes "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    addrinfo hints {};
    // Without a socket type getaddrinfo may list the same address once for each type. The family
    // stays open, so IPv4 and IPv6 addresses both come back.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::vector<sockaddr_storage> addresses;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return addresses;
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        sockaddr_storage storage {};
        std::memcpy(&storage, entry->ai_addr, std::min<std::size_t>(entry->ai_addrlen, sizeof storage));
        addresses.push_back(storage);
    }
    freeaddrinfo(found);
    return addresses;
}

// The host of an absolute address, or of `location` taken relative to it;
// `url` becomes the resolved address.
std::optional<std::string> host_of(std::string& url, const std::string* location = nullptr)
{
    UrlHandle handle(curl_url());
    // Proxy variables come through here too: a bare "proxy:3128" needs the scheme guessed, and a
    // proxy scheme the parser does not know must still be accepted.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    if (location && curl_url_set(handle.get(), CURLUPART_URL, location->c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    char* text = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_URL, &text, 0) == CURLUE_OK) {
        url = text;
        curl_free(text);
    }
    char* host = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
        return std::nullopt;
    std::string out = host;
    curl_free(host);
    return out;
}

// The proxy variables curl reads (it ignores an upper-case HTTP_PROXY).
constexpr const char* proxy_variables[] = { "http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" };

// Checks the addresses an exchange connects to. Without a proxy curl hands
// every connection's resolved address to the open-socket callback, so a name
// that resolves differently on a later look-up cannot slip through. Behind a
// proxy the connection goes to the proxy; then each hop's host is resolved
// here and must pass, and the proxies' own addresses are let through.
class AddressGuard {
public:
    // Works out the proxies once, before the exchange starts. The rule is kept by reference, so
    // the request that owns it must outlive the guard.
    explicit AddressGuard(const AddressRule& rule) : m_rule(rule)
    {
        for (const char* name : proxy_variables) {
            const char* value = std::getenv(name);
            if (!value || !*value)
                continue;
            // Set even when the proxy's host cannot be read or resolved. Hops are then still
            // checked by name, and the proxy connection itself passes only if the rule allows its
            // address.
            m_proxied = true;
            std::string proxy = value;
            if (auto host = host_of(proxy))
                for (const auto& address : resolve_host(*host))
                    m_proxies.push_back(address);
        }
    }
    bool proxied() const { return m_proxied; }

    // The rule is asked first, then the known proxies; an address that passes neither is noted for
    // the message and refused.
    bool allows(const sockaddr& address)
    {
        if (m_rule(address))
            return true;
        if (m_proxied)
            for (const auto& proxy : m_proxies)
                if (same_address(address, reinterpret_cast<const sockaddr&>(proxy)))
                    return true;
        m_refused.push_back(address_text(address));
        return false;
    }

    // Behind a proxy: whether the host of `url` (or of the redirect
    // `location` from it) resolves only to allowed addresses.
    bool allows_hop(std::string& url, const std::string* location = nullptr)
    {
        // This also rewrites the url to the resolved hop, so the next relative redirect is taken
        // from the right base.
        auto host = host_of(url, location);
        auto addresses = host ? resolve_host(*host) : std::vector<sockaddr_storage> {};
        // A host that gives no addresses is refused, as there is nothing the rule could approve.
        if (addresses.empty()) {
            m_refused.push_back(host ? *host + " (not resolved)" : "an unreadable address");
            return false;
        }
        // One refused address is enough to refuse the hop, even beside public ones, because the
        // proxy may pick any of them. The loop still runs to the end so that the message names
        // each refused address.
        bool allowed = true;
        for (const auto& address : addresses)
            if (!m_rule(reinterpret_cast<const sockaddr&>(address))) {
                m_refused.push_back(address_text(reinterpret_cast<const sockaddr&>(address)) + " (" + *host + ")");
                allowed = false;
            }
        return allowed;
    }

    // Refusals are kept for the whole exchange. One does not prove failure: when a name has
    // several addresses, curl can go on to the next after a refused one.
    bool refused_any() const { return !m_refused.empty(); }
    std::string refused_text() const
    {
        std::string text;
        for (const auto& entry : m_refused)
            text += (text.empty() ? "" : ", ") + entry;
        return "refused to connect to " + text + ": not a public address";
    }

private:
    const AddressRule& m_rule;
    bool m_proxied = false;
    std::vector<sockaddr_storage> m_proxies;
    std::vector<std::string> m_refused;
};

// curl calls this for each connection it is about to open, with the guard as data. CURL_SOCKET_BAD
// makes that one address fail. SOCK_CLOEXEC keeps the socket from being inherited by programs
// started meanwhile.
curl_socket_t open_allowed_socket(void* data, curlsocktype, curl_sockaddr* address)
{
    auto* guard = static_cast<AddressGuard*>(data);
    if (!guard->allows(address->addr))
        return CURL_SOCKET_BAD;
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// What one exchange collects; the callbacks fill it while curl runs.
struct Transfer {
    // Most body bytes the exchange may take; write_body compares received with it before accepting
    // a piece.
    std::size_t limit = 0;
    // Tells a failure at the cap from the other write errors, since curl reports both with the
    // same code.
    bool over_limit = false;
    bool truncate = false;
    bool stopped = false;  // ended on purpose: the cap with truncate, or the sink
    bool headers_done = false;  // the final response's header block has ended
    bool stop_after_headers = false;
    const BodySink* sink = nullptr;
    // Counts accepted bytes apart from body, because body stays empty when a sink takes the
    // pieces.
    std::size_t received = 0;
    // Status of the block being read, 0 if its status line has no space; read_header_line needs it
    // at the blank line that ends the block.
    long block_status = 0;
    bool block_has_location = false;
    std::string block_location;
    AddressGuard* guard = nullptr;  // set when hops are checked by hand (behind a proxy)
    std::string current_url;        // of the hop being answered, for relative redirects
    std::vector<Header> headers;
    std::string body;
};

// Returning anything but the full length makes curl stop with a write error, so the flags set
// before each return 0 tell exchange whether it was a failure or a wanted end.
std::size_t write_body(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    transfer->headers_done = true;
    std::string_view piece(data, length);
    // Only a piece that would go past the cap counts. With a limit of 10 and 8 bytes received, a
    // piece of 2 is taken normally; a piece of 5 fails the exchange, or under truncate is cut to 2
    // and ends it.
    bool at_cap = transfer->received + length > transfer->limit;
    if (at_cap && !transfer->truncate) {
        transfer->over_limit = true;
        return 0;
    }
    if (at_cap)
        piece = piece.substr(0, transfer->limit - transfer->received);
    // Counted before the sink sees the piece, so a piece the sink answers with false is still part
    // of the total.
    transfer->received += piece.size();
    if (transfer->sink) {
        if (!(*transfer->sink)(piece)) {
            transfer->stopped = true;
            return 0;
        }
    } else {
        transfer->body.append(piece);
    }
    if (at_cap) {
        transfer->stopped = true;
        return 0;
    }
    return length;
}

// A redirect status without a Location leads nowhere and so counts as a final response.
bool is_followed_redirect(long status, bool has_location)
{
    return has_location && (status == 301 || status == 302 || status == 303 || status == 307 || status == 308);
}

// Line endings are taken off the back, so the bare line break that closes a header block comes out
// empty.
std::string_view trim_spaces(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Each header block (interim, redirect, final) starts with a status line; only
// the last block's headers are kept.
std::size_t read_header_line(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    std::string_view line(data, length);
    if (line.starts_with("HTTP/")) {
        // A new status line means the previous block was not the last one, so its headers and
        // redirect state are dropped.
        transfer->headers.clear();
        transfer->headers_done = false;
        transfer->block_has_location = false;
        auto space = line.find(' ');
        // The three characters after the first space are the code: "HTTP/1.1 302 Found" and
        // "HTTP/2 302" both give 302.
        transfer->block_status = space == std::string_view::npos ? 0 : std::atol(std::string(line.substr(space + 1, 3)).c_str());
        return length;
    }
    line = trim_spaces(line);
    if (line.empty()) {
        bool interim = transfer->block_status >= 100 && transfer->block_status < 200;
        bool redirect = is_followed_redirect(transfer->block_status, transfer->block_has_location);
        // An interim or redirect block leaves this false, so a failure on the way to the next
        // block is still reported as a send failure.
        transfer->headers_done = !interim && !redirect;
        // The next hop is judged as soon as the redirect's headers end. Returning 0 stops curl
        // before it asks the proxy for that host.
        if (redirect && transfer->guard && !transfer->guard->allows_hop(transfer->current_url, &transfer->block_location))
            return 0;
        // With the body unwanted, returning 0 ends the exchange here; exchange then turns the
        // resulting write error back into a success.
        return transfer->headers_done && transfer->stop_after_headers ? 0 : length;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return length;
    Header header{std::string(trim_spaces(line.substr(0, colon))), std::string(trim_spaces(line.substr(colon + 1)))};
    if (same_header_name(header.name, "location")) {
        transfer->block_has_location = true;
        transfer->block_location = header.value;
    }
    transfer->headers.push_back(std::move(header));
    return length;
}

bool has_header(const std::vector<Header>& headers, std::string_view name)
{
    for (const auto& header : headers)
        if (same_header_name(header.name, name))
            return true;
    return false;
}

// curl drops a header given as "Name:" and sends an empty one for "Name;".
// Its automatic Content-Type (for bodies) and Expect headers are switched off
// unless the caller sends them.
HeaderList build_connect_to(const Request& request)
{
    // curl_slist_append returns null when it fails and leaves the old list as it was, so the head
    // is replaced only on success and the list is still freed. With no routes the result is null
    // and exchange leaves the option unset.
    curl_slist* list = nullptr;
    for (const auto& route : request.connect_to)
        if (auto* grown = curl_slist_append(list, route.c_str()))
            list = grown;
    return HeaderList(list);
}

// curl keeps only a pointer to this list, so the caller must hold it until the transfer has run.
// An empty value is written as "X-Name;", since "X-Name: " would drop the header.
HeaderList build_header_list(const Request& request)
{
    curl_slist* list = nullptr;
    auto append = [&list](const std::string& line) {
        if (auto* grown = curl_slist_append(list, line.c_str()))
            list = grown;
    };
    for (const auto& header : request.headers)
        append(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    if (!has_header(request.headers, "Content-Type"))
        append("Content-Type:");
    if (!has_header(request.headers, "Expect"))
        append("Expect:");
    return HeaderList(list);
}

// curl does not copy the body, so the request must outlive the transfer. Setting a body turns the
// handle into a POST; for the other methods CUSTOMREQUEST then changes the method word while the
// body is still sent.
void set_method(CURL* curl, const Request& request)
{
    if (request.body) {
        // The size is given explicitly because the body may contain NUL bytes, at which curl would
        // otherwise stop measuring.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
    }
    switch (request.method) {
    case Method::Get:
        if (request.body)
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "GET");
        else
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        break;
    case Method::Post:
        if (!request.body) {
            // Without a body nothing has made the handle a POST yet, so a zero-length one is set.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(0));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
        }
        break;
    case Method::Put:
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    case Method::Delete:
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    case Method::Head:
        // curl sends no body with NOBODY; a HEAD with a body is sent as a custom
        // method instead and the exchange is ended after the headers.
        if (request.body)
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "HEAD");
        else
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        break;
    }
}

// curl copies the string options but keeps the pointers to the transfer and the error buffer, so
// both must stay in place until the transfer ends.
void set_transport(CURL* curl, const Request& request, Transfer& transfer, char* error_buffer)
{
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, request.max_redirects);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A proxy's answer to CONNECT is not the server's header block.
    curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // The option is read as a long through variable arguments, so the cast is needed. A timeout of
    // 0 means no limit to curl.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.connect_timeout.count()));
    // Lets curl fail early when the server announces a body past the cap; write_body catches
    // bodies of unannounced length. Left unset for Truncate, which must get the first bytes
    // instead of an error.
    if (request.body_handling == BodyHandling::Read)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.max_body_bytes));
    if (request.ca_file)
        curl_easy_setopt(curl, CURLOPT_CAINFO, request.ca_file->c_str());
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_buffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, read_header_line);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
}

Failure describe_failure(CURLcode code, const Transfer& transfer, const Request& request, const char* error_buffer)
{
    // The cap is reported in the same words whether write_body hit it or curl refused the
    // announced length up front.
    if (transfer.over_limit || code == CURLE_FILESIZE_EXCEEDED)
        return {FailureStage::ReadBody, "the response is larger than " + std::to_string(request.max_body_bytes) + " bytes"};
    // The buffer holds details of this exchange when curl wrote any; otherwise the general text
    // for the code is used.
    std::string message = error_buffer[0] ? error_buffer : curl_easy_strerror(code);
    return {transfer.headers_done ? FailureStage::ReadBody : FailureStage::Send, std::move(message)};
}

// One log line for the exchange; the caller sees a send failure.
std::unexpected<Failure> refused(const AddressGuard& guard, std::string& warning)
{
    warning = guard.refused_text();
    return std::unexpected(Failure { FailureStage::Send, guard.refused_text() });
}

// Runs one transfer from start to end: options first, then the address guard, headers and method,
// then the blocking perform. The callbacks leave their findings in transfer, and the curl code is
// read together with those flags to choose between a response and a failure.
std::expected<Response, Failure> exchange(const Request& request, std::string& warning)
{
    initialise_curl_once();
    CurlHandle curl(curl_easy_init());
    if (!curl)
        return std::unexpected(Failure{FailureStage::Send, "could not create an HTTP client"});
    Transfer transfer;
    transfer.limit = request.max_body_bytes;
    transfer.stop_after_headers = request.method == Method::Head || request.body_handling == BodyHandling::Skip;
    transfer.truncate = request.body_handling == BodyHandling::Truncate;
    transfer.sink = request.body_sink ? &request.body_sink : nullptr;
    char error_buffer[CURL_ERROR_SIZE] = {};
    set_transport(curl.get(), request, transfer, error_buffer);
    std::optional<AddressGuard> guard;
    if (request.address_rule) {
        // Built in place, since curl and the transfer are given its address and it must not move
        // before the transfer ends.
        guard.emplace(request.address_rule);
        curl_easy_setopt(curl.get(), CURLOPT_OPENSOCKETFUNCTION, open_allowed_socket);
        curl_easy_setopt(curl.get(), CURLOPT_OPENSOCKETDATA, &*guard);
        if (guard->proxied()) {
            // Set only behind a proxy, where the socket callback sees the proxy and not the
            // target; this makes read_header_line check each redirect.
            transfer.guard = &*guard;
            transfer.current_url = request.url;
            // The first hop has no redirect to trigger its check, so it is checked here before
            // anything is sent. A copy is passed because allows_hop rewrites its argument.
            if (std::string url = request.url; !guard->allows_hop(url))
                return refused(*guard, warning);
        }
    }
    HeaderList header_list = build_header_list(request);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, header_list.get());
    HeaderList routes = build_connect_to(request);
    if (routes)
        curl_easy_setopt(curl.get(), CURLOPT_CONNECT_TO, routes.get());
    set_method(curl.get(), request);
    CURLcode code = curl_easy_perform(curl.get());
    if (guard && guard->refused_any() && code != CURLE_OK)
        return refused(*guard, warning);
    if (guard && guard->refused_any())
        warning = guard->refused_text();
    bool ended_on_purpose = transfer.stopped || (transfer.stop_after_headers && transfer.headers_done);
    // Only the write error that our own callbacks cause is forgiven; a timeout or a broken
    // connection stays a failure even after a wanted stop.
    if (code == CURLE_WRITE_ERROR && ended_on_purpose)
        code = CURLE_OK;
    if (code != CURLE_OK)
        return std::unexpected(describe_failure(code, transfer, request, error_buffer));
    Response response;
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = std::uint16_t(status);
    char* effective_url = nullptr;
    curl_easy_getinfo(curl.get(), CURLINFO_EFFECTIVE_URL, &effective_url);
    // The text belongs to the curl handle, so it is copied into the response before the handle is
    // cleaned up.
    response.effective_url = effective_url ? effective_url : request.url;
    response.headers = std::move(transfer.headers);
    response.body = std::move(transfer.body);
    response.truncated = transfer.stopped && transfer.truncate && transfer.received >= transfer.limit;
    return response;
}

// Copies the part and frees curl's string; a part the address lacks gives none, which parse_url
// turns into an empty string.
std::optional<std::string> part_of(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text)
        return std::nullopt;
    std::string out(text);
    curl_free(text);
    return out;
}

Result<UrlParts> parse_url(std::string_view text, bool any_scheme, const std::vector<std::string>& query_pairs)
{
    UrlHandle url(curl_url());
    if (!url)
        return fail("out of memory");
    // Spaces are percent-encoded rather than refused, as browsers do.
    unsigned flags = CURLU_ALLOW_SPACE | CURLU_URLENCODE | (any_scheme ? CURLU_NON_SUPPORT_SCHEME : 0);
    // The view is copied to get a terminating NUL; curl_url_set keeps its own copy, so the
    // temporary may go.
    if (CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), flags); code != CURLUE_OK)
        return fail(curl_url_strerror(code));
    // Each pair joins the existing query with an "&": "a=1" added to "?x=2" gives "?x=2&a=1". No
    // encoding flag is passed, so pairs must arrive already encoded.
    for (const auto& pair : query_pairs)
        if (CURLUcode code = curl_url_set(url.get(), CURLUPART_QUERY, pair.c_str(), CURLU_APPENDQUERY); code != CURLUE_OK)
            return fail(curl_url_strerror(code));
    char* whole = nullptr;
    CURLUcode code = curl_url_get(url.get(), CURLUPART_URL, &whole, 0);
    // Of an address in a scheme curl does not know, the text as given.
    if (code != CURLUE_OK && !any_scheme)
        return fail(curl_url_strerror(code));
    UrlParts parts;
    parts.href = code == CURLUE_OK ? whole : std::string(text);
    // Still null if the whole address could not be built, which curl_free accepts.
    curl_free(whole);
    parts.scheme = part_of(url.get(), CURLUPART_SCHEME).value_or("");
    parts.host = part_of(url.get(), CURLUPART_HOST).value_or("");
    parts.path = part_of(url.get(), CURLUPART_PATH).value_or("");
    return parts;
}

constexpr NetworkModule kModule { exchange, parse_url };

}

}

// The module's entry point (program_modules.hpp's load_module_table).
extern "C" __attribute__((visibility("default"))) const void* corvanta_network_module(unsigned version)
{
    // A caller that expects another version gets null instead of a table whose layout it might
    // misread. The table is static, so the pointer holds for as long as the module stays loaded.
    return version == corvanta::http::kNetworkModule.version ? &corvanta::http::kModule : nullptr;
}
