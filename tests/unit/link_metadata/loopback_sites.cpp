#include "unit/link_metadata/loopback_sites.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace corvanta::testing {

namespace {

// The certificate, the diverted connections and the resolver all use this list, so a new test host
// has to be added here.
const std::vector<std::string> kHosts { "example.test", "www.example.test", "audio.example.test", "favicons.test", "other.test" };

// A self-signed certificate for the test names, written as PEM files.
void make_certificate(const std::filesystem::path& cert_path, const std::filesystem::path& key_path)
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    // The field counts from zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from an hour ago for one day, so a freshly made certificate is not rejected as not yet
    // valid.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("example.test"), -1, -1, 0);
    // The same name as subject and issuer makes the certificate self-signed.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    std::string names;
    for (const auto& host : kHosts)
        names += (names.empty() ? "DNS:" : ",DNS:") + host;
    // Clients match the host against the alternative names, so each test host is listed there. The
    // CA mark lets the same file serve as the client's trust anchor.
    for (auto [nid, value] : { std::pair { NID_subject_alt_name, names }, std::pair { NID_basic_constraints, std::string("critical,CA:TRUE") } }) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        X509_add_ext(cert.get(), extension, -1);
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_EXTENSION_free(extension);
    }
    // The signature covers all the fields above, so signing comes last.
    X509_sign(cert.get(), key.get(), EVP_sha256());
    FILE* out = std::fopen(cert_path.c_str(), "w");
    PEM_write_X509(out, cert.get());
    std::fclose(out);
    out = std::fopen(key_path.c_str(), "w");
    PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
}

std::string host_without_port(const std::string& host)
{
    auto colon = host.rfind(':');
    return colon == std::string::npos ? host : host.substr(0, colon);
}

}

LoopbackSites::LoopbackSites()
{
    // Test names must never go through a proxy set for the session.
    ::setenv("no_proxy", "*", 1);
    auto cert = m_dir / "cert.pem";
    auto key = m_dir / "key.pem";
    // The SSL server loads both files in its constructor, so they must be written first.
    make_certificate(cert, key);
    m_http = std::make_unique<httplib::Server>();
    m_https = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    serve(*m_http, m_http_port, m_http_thread);
    serve(*m_https, m_https_port, m_https_thread);
}

LoopbackSites::~LoopbackSites()
{
    // Each thread returns from listening only once its server is stopped, so a join before the
    // stop would wait forever.
    m_http->stop();
    m_https->stop();
    m_http_thread.join();
    m_https_thread.join();
}

void LoopbackSites::serve(httplib::Server& server, int& port, std::thread& thread)
{
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); };
    // The library sends HEAD requests to GET handlers too, so this one registration covers both
    // methods.
    server.Get(".*", handler);
    // Binding takes place before the thread starts, so the port is known when this call returns.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([&server] { server.listen_after_bind(); });
    // Waits until the server is listening, so a test can send requests straight away.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackSites::answer(const httplib::Request& request, httplib::Response& response)
{
    std::string host = host_without_port(request.get_header_value("Host"));
    Handler handler;
    {
        // The lock covers the record and the lookup only. The handler is copied and runs after it
        // is released, so a handler may use this object itself and slow ones do not hold up other
        // requests.
        std::lock_guard lock(m_mutex);
        m_seen.push_back({ request.method, host, request.target, request.get_header_value("Range"), request.get_header_value("User-Agent") });
        // The key leaves out the query, while the recorded target keeps it.
        auto found = m_handlers.find(host + request.path);
        if (found != m_handlers.end())
            handler = found->second;
    }
    if (handler) {
        handler(request, response);
        return;
    }
    // Paths nobody registered get a 404 page, and they are recorded like the others.
    response.status = 404;
    response.set_content("<html><title>Missing</title></html>", "text/html");
}

void LoopbackSites::on(const std::string& host, const std::string& path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    // A second registration for the same host and path replaces the first.
    m_handlers[host + path] = std::move(handler);
}

void LoopbackSites::page(const std::string& host, const std::string& path, int status, const std::string& html)
{
    on(host, path, [status, html](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(html, "text/html; charset=utf-8");
    });
}

link_metadata::NetworkOptions LoopbackSites::network() const
{
    link_metadata::NetworkOptions options;
    for (const auto& host : kHosts) {
        // Each entry maps a name and its default port to a loopback port, so tests can use
        // ordinary addresses without a port number.
        options.connect_to.push_back(host + ":80:127.0.0.1:" + std::to_string(m_http_port));
        options.connect_to.push_back(host + ":443:127.0.0.1:" + std::to_string(m_https_port));
    }
    // The certificate lies in this object's temporary folder, so the options are usable only while
    // the object exists.
    options.ca_file = (m_dir / "cert.pem").string();
    options.resolve = [](const std::string& domain) {
        for (const auto& host : kHosts)
            if (host == domain)
                return true;
        return false;
    };
    options.favicon_host = "favicons.test";
    // The servers are on loopback; tests of the address rule put it back.
    options.address_rule = {};
    return options;
}

std::vector<SeenRequest> LoopbackSites::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_seen;
}

std::vector<SeenRequest> LoopbackSites::requests_to(const std::string& host) const
{
    std::vector<SeenRequest> out;
    for (auto& seen : requests())
        if (seen.host == host)
            out.push_back(seen);
    return out;
}

void LoopbackSites::forget_requests()
{
    std::lock_guard lock(m_mutex);
    m_seen.clear();
}

void serve_with_ranges(const httplib::Request& request, httplib::Response& response, const std::string& body, const std::string& type)
{
    std::string range = request.get_header_value("Range");
    unsigned long long first = 0, last = 0;
    // Only ranges with both ends are understood. Others, such as "bytes=5-", get the whole body,
    // as a request without a range does.
    if (range.empty() || std::sscanf(range.c_str(), "bytes=%llu-%llu", &first, &last) != 2) {
        response.set_content(body, type);
        return;
    }
    // Also catches an empty body, for which the subtraction below would wrap around.
    if (first >= body.size()) {
        response.status = 416;
        response.set_content("unsatisfiable", "text/plain");
        return;
    }
    // A range may reach past the end: for a body of 100 bytes, "bytes=0-10240" is answered with
    // "bytes 0-99/100".
    last = std::min<unsigned long long>(last, body.size() - 1);
    response.status = 206;
    response.set_header("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(body.size()));
    response.set_content(body.substr(first, last - first + 1), type);
}

}
