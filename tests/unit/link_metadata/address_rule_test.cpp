// Previews and audio checks start without the user asking (a copied link is
// previewed as soon as it shows), so they must never reach the machine itself
// or the local network: not through a host name, not through a redirect.
#include <gtest/gtest.h>

#include "services/link_metadata/audio_check.hpp"
#include "services/link_metadata/preview_fetch.hpp"
#include "support/log.hpp"
#include "unit/link_metadata/link_database.hpp"
#include "unit/link_metadata/loopback_sites.hpp"

#include <netinet/in.h>

namespace corvanta::testing {
namespace {

using link_metadata::check_audio_source;
using link_metadata::fetch_link_metadata;

// The sites stand in for the public web at 127.0.0.1 when a case needs a
// first hop that may be reached; every other address meets the program's rule.
bool public_or_the_sites(const sockaddr& address)
{
    if (address.sa_family == AF_INET && reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr == htonl(INADDR_LOOPBACK))
        return true;
    return http::is_public_address(address);
}

void redirect(LoopbackSites& sites, const std::string& host, const std::string& path, const std::string& to)
{
    sites.on(host, path, [to](const httplib::Request&, httplib::Response& response) { response.set_redirect(to); });
}

class AddressRule : public LinkDatabase {
protected:
    void SetUp() override
    {
        LinkDatabase::SetUp();
        sites.on("favicons.test", "/s2/favicons", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string("\x89PNG", 4), "image/png");
        });
        sites.page("internal.test", "/secret", 200, "<title>secret</title>");
        sites.page("example.test", "/post", 200, "<title>Post</title>");
        // "internal.test" is the same servers reached through the IPv4-mapped
        // IPv6 form of the loopback address.
        route("internal.test", sites.http_port(), sites.https_port());
        network.address_rule = http::is_public_address;
    }

    // Routes `host` to the servers through ::ffff:127.0.0.1.
    void route(const std::string& host, int http_port, int https_port)
    {
        network.connect_to.insert(network.connect_to.begin(),
            { host + ":80:[::ffff:127.0.0.1]:" + std::to_string(http_port), host + ":443:[::ffff:127.0.0.1]:" + std::to_string(https_port) });
    }

    // Each call for an entry of its own: a stored row would be answered without a request.
    Result<models::LinkMetadata> preview(const std::string& url)
    {
        return fetch_link_metadata(rows, url, "h" + std::to_string(++m_entries), std::nullopt, std::nullopt, network);
    }

    LoopbackSites sites;
    link_metadata::NetworkOptions network = sites.network();
    int m_entries = 0;
};

TEST_F(AddressRule, TheSameRouteReachesTheServersWithoutTheRule)
{
    // Without this, the refusals below could come from a route that goes nowhere.
    network.address_rule = {};
    redirect(sites, "example.test", "/to-internal", "http://internal.test/secret");
    auto record = preview("https://example.test/to-internal");
    ASSERT_TRUE(record) << record.error().message;
    EXPECT_EQ(record->link_title, "secret");
}

TEST_F(AddressRule, ByDefaultNothingOnLoopbackIsReachedThroughAHostName)
{
    log::Capture capture;
    EXPECT_EQ(preview("https://example.test/post").error().message, "Request timed out");
    auto audio = check_audio_source("https://audio.example.test/a.mp3", network);
    ASSERT_FALSE(audio);
    EXPECT_NE(audio.error().message.find("refused to connect to 127.0.0.1"), std::string::npos) << audio.error().message;
    EXPECT_TRUE(sites.requests().empty());
    EXPECT_EQ(row_count(), 0);
    EXPECT_TRUE(capture.contains("refused to connect to 127.0.0.1: not a public address"));
}

TEST_F(AddressRule, NoRedirectOrFaviconReachesAnInternalAddress)
{
    network.address_rule = public_or_the_sites;
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> check;
    };
    auto refused_with = [](const auto& result, const std::string& text) {
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().message.find(text), std::string::npos) << result.error().message;
    };
    const Case cases[] = {
        { "page redirected to a host name",
            [&] { redirect(sites, "example.test", "/r", "http://internal.test/secret"); },
            [&] { EXPECT_EQ(preview("https://example.test/r").error().message, "Request timed out"); } },
        { "page redirected to the metadata address",
            [&] { redirect(sites, "example.test", "/r", "http://169.254.169.254/latest/meta-data/"); },
            [&] { EXPECT_EQ(preview("https://example.test/r").error().message, "Request timed out"); } },
        { "site root redirected",
            [&] {
                sites.page("example.test", "/untitled", 200, "<p>no title</p>");
                redirect(sites, "example.test", "/", "http://internal.test/secret");
            },
            [&] {
                log::Capture capture;
                auto record = preview("https://example.test/untitled");
                ASSERT_TRUE(record) << record.error().message;
                EXPECT_EQ(record->link_title, "Error - Unable to fetch title");
                EXPECT_TRUE(capture.contains("Failed to fetch root URL"));
            } },
        { "favicon service on an internal address",
            [&] { route("favicons.test", sites.http_port(), sites.https_port()); },
            [&] { refused_with(preview("https://example.test/post"), "refused to connect to ::ffff:127.0.0.1"); } },
        { "favicon redirected",
            [&] { redirect(sites, "favicons.test", "/s2/favicons", "http://internal.test/secret"); },
            [&] { refused_with(preview("https://example.test/post"), "not a public address"); } },
        { "audio redirected",
            [&] { redirect(sites, "audio.example.test", "/a.mp3", "http://internal.test/secret"); },
            [&] { refused_with(check_audio_source("https://audio.example.test/a.mp3", network), "not a public address"); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto saved = network;
        c.arrange();
        c.check();
        EXPECT_TRUE(sites.requests_to("internal.test").empty());
        network = saved;
        sites.forget_requests();
    }
}

}
}
