#include "services/http/http_client.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace corvanta::http {

namespace {

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

void initialise_curl_once()
{
    static std::once_flag flag;
    std::call_once(flag, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool is_token_char(unsigned char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
}

// What one exchange collects; the callbacks fill it while curl runs.
struct Transfer {
    std::size_t limit = 0;
    bool over_limit = false;
    bool truncate = false;
    bool stopped = false;  // ended on purpose: the cap with truncate, or the sink
    bool headers_done = false;  // the final response's header block has ended
    bool stop_after_headers = false;
    const BodySink* sink = nullptr;
    std::size_t received = 0;
    long block_status = 0;
    bool block_has_location = false;
    std::vector<Header> headers;
    std::string body;
};

std::size_t write_body(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    transfer->headers_done = true;
    std::string_view piece(data, length);
    bool at_cap = transfer->received + length > transfer->limit;
    if (at_cap && !transfer->truncate) {
        transfer->over_limit = true;
        return 0;
    }
    if (at_cap)
        piece = piece.substr(0, transfer->limit - transfer->received);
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

bool is_followed_redirect(long status, bool has_location)
{
    return has_location && (status == 301 || status == 302 || status == 303 || status == 307 || status == 308);
}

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
        transfer->headers.clear();
        transfer->headers_done = false;
        transfer->block_has_location = false;
        auto space = line.find(' ');
        transfer->block_status = space == std::string_view::npos ? 0 : std::atol(std::string(line.substr(space + 1, 3)).c_str());
        return length;
    }
    line = trim_spaces(line);
    if (line.empty()) {
        bool interim = transfer->block_status >= 100 && transfer->block_status < 200;
        transfer->headers_done = !interim && !is_followed_redirect(transfer->block_status, transfer->block_has_location);
        return transfer->headers_done && transfer->stop_after_headers ? 0 : length;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return length;
    Header header{std::string(trim_spaces(line.substr(0, colon))), std::string(trim_spaces(line.substr(colon + 1)))};
    if (equals_ignoring_ascii_case(header.name, "location"))
        transfer->block_has_location = true;
    transfer->headers.push_back(std::move(header));
    return length;
}

bool has_header(const std::vector<Header>& headers, std::string_view name)
{
    for (const auto& header : headers)
        if (equals_ignoring_ascii_case(header.name, name))
            return true;
    return false;
}

// curl drops a header given as "Name:" and sends an empty one for "Name;".
// Its automatic Content-Type (for bodies) and Expect headers are switched off
// unless the caller sends them.
HeaderList build_connect_to(const Request& request)
{
    curl_slist* list = nullptr;
    for (const auto& route : request.connect_to)
        if (auto* grown = curl_slist_append(list, route.c_str()))
            list = grown;
    return HeaderList(list);
}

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

void set_method(CURL* curl, const Request& request)
{
    if (request.body) {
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

void set_transport(CURL* curl, const Request& request, Transfer& transfer, char* error_buffer)
{
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, request.max_redirects);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.connect_timeout.count()));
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
    if (transfer.over_limit || code == CURLE_FILESIZE_EXCEEDED)
        return {FailureStage::ReadBody, "the response is larger than " + std::to_string(request.max_body_bytes) + " bytes"};
    std::string message = error_buffer[0] ? error_buffer : curl_easy_strerror(code);
    return {transfer.headers_done ? FailureStage::ReadBody : FailureStage::Send, std::move(message)};
}

}

std::optional<std::string> Response::header(std::string_view name) const
{
    for (const auto& entry : headers)
        if (equals_ignoring_ascii_case(entry.name, name))
            return entry.value;
    return std::nullopt;
}

Status check_header(const Header& header)
{
    if (header.name.empty())
        return fail("invalid HTTP header name: the name is empty");
    for (unsigned char c : header.name)
        if (!is_token_char(c))
            return fail("invalid HTTP header name \"" + header.name + "\"");
    if (header.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return fail("invalid value for HTTP header \"" + header.name + "\"");
    return {};
}

std::expected<Response, Failure> send(const Request& request)
{
    for (const auto& header : request.headers)
        if (auto checked = check_header(header); !checked)
            return std::unexpected(Failure{FailureStage::Send, std::move(checked.error().message)});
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
    HeaderList header_list = build_header_list(request);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, header_list.get());
    HeaderList routes = build_connect_to(request);
    if (routes)
        curl_easy_setopt(curl.get(), CURLOPT_CONNECT_TO, routes.get());
    set_method(curl.get(), request);
    CURLcode code = curl_easy_perform(curl.get());
    bool ended_on_purpose = transfer.stopped || (transfer.stop_after_headers && transfer.headers_done);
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
    response.effective_url = effective_url ? effective_url : request.url;
    response.headers = std::move(transfer.headers);
    response.body = std::move(transfer.body);
    response.truncated = transfer.stopped && transfer.truncate && transfer.received >= transfer.limit;
    return response;
}

}
