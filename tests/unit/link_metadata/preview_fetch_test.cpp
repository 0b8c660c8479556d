/*
 * Runs fetch_link_metadata from address to stored row against the loopback servers. Each test says
 * what the sites answer, may change the network options, calls fetch, and then looks at the
 * returned record, the requests the servers saw, the rows in the database or the captured log
 * lines. The favicon service answers by default, so a test mentions it only to change or check it.
 */
#include <gtest/gtest.h>

#include "services/link_metadata/preview_fetch.hpp"
#include "services/link_metadata/rows.hpp"
#include "support/log.hpp"
#include "unit/link_metadata/link_database.hpp"
#include "unit/link_metadata/loopback_sites.hpp"

namespace corvanta::testing {
namespace {

using link_metadata::fetch_link_metadata;
using namespace std::chrono_literals;

// The entities are escaped twice. The HTML parser turns "&amp;amp;" into "&amp;", and the fetch
// decodes title and description once more to "&", but not the image address. The og:image also has
// to win over the img in the body.
const std::string kFullPage = R"(<html><head><title>Fallback</title>
<meta property="og:title" content="Fish &amp;amp; Chips">
<meta name="description" content="Best &amp;lt;fish&amp;gt;">
<meta property="og:image" content="/img/a.png?x=1&amp;amp;y=2"></head><body><img src="//cdn.example.test/b.jpg"></body></html>)";

class PreviewFetch : public LinkDatabase {
protected:
    void SetUp() override
    {
        // The base class prepares the database, and an override has to call it explicitly.
        LinkDatabase::SetUp();
        sites.on("favicons.test", "/s2/favicons", [](const httplib::Request&, httplib::Response& response) {
            // These four bytes are "iVBORw==" in base64, the text the first test expects in the
            // data URL.
            response.set_content(std::string("\x89PNG", 4), "image/png");
        });
    }

    // The default history id is there because a fetch without either id is refused. The options
    // are read from the member at each call, so a test can alter them between two fetches.
    Result<models::LinkMetadata> fetch(const std::string& url, std::optional<std::string> history_id = "h1",
        std::optional<std::string> item_id = std::nullopt, std::optional<bool> preview_only = std::nullopt)
    {
        return fetch_link_metadata(rows, url, history_id, item_id, preview_only, network);
    }

    // Must stay above network, whose initializer calls sites.network(); members are built in the
    // order they are declared.
    LoopbackSites sites;
    link_metadata::NetworkOptions network = sites.network();
};

TEST_F(PreviewFetch, BuildsAndStoresThePreviewOverHttps)
{
    sites.page("example.test", "/post", 200, kFullPage);
    auto record = fetch("https://example.test/post", "h1");
    ASSERT_TRUE(record) << record.error().message;
    EXPECT_EQ(record->link_url, "https://example.test/post");
    EXPECT_EQ(record->link_title, "Fish & Chips");
    EXPECT_EQ(record->link_description, "Best <fish>");
    EXPECT_EQ(record->link_image, "https://example.test/img/a.png?x=1&amp;y=2");  // entities stay in the address
    EXPECT_EQ(record->link_domain, "example.test");
    EXPECT_EQ(record->link_favicon, "data:image/png;base64,iVBORw==");
    EXPECT_EQ(record->metadata_id.size(), 21u);
    // Read back through the database, which shows that the record was stored and not just
    // returned.
    EXPECT_EQ(row_by_id(record->metadata_id)->history_id, "h1");

    auto page_requests = sites.requests_to("example.test");
    ASSERT_EQ(page_requests.size(), 1u);
    EXPECT_EQ(page_requests[0].user_agent.size(), 118u);
    EXPECT_TRUE(page_requests[0].user_agent.ends_with("605.1.1"));
    auto favicon = sites.requests_to("favicons.test");
    ASSERT_EQ(favicon.size(), 1u);
    EXPECT_EQ(favicon[0].target, "/s2/favicons?domain=example.test&sz=32");

    // A stored row is answered without any request, in preview mode too.
    sites.forget_requests();
    // The row is found by history id and not by address: "/other" has no answer set up, and the
    // first record comes back all the same.
    auto again = fetch("https://example.test/other", "h1", std::nullopt, true);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->metadata_id, record->metadata_id);
    EXPECT_TRUE(sites.requests().empty());
}

TEST_F(PreviewFetch, PreviewOnlyStoresNothingAndKeepsBothIds)
{
    sites.page("example.test", "/", 200, kFullPage);
    auto first = fetch("https://example.test/", "h2", "i2", true);
    auto second = fetch("https://example.test/", "h2", "i2", true);
    ASSERT_TRUE(first && second);
    // Two different ids show that the second call found no stored row and built the preview anew.
    EXPECT_NE(first->metadata_id, second->metadata_id);
    EXPECT_EQ(row_count(), 0);
    auto stored = fetch("https://example.test/", "h2", "i2");
    ASSERT_TRUE(stored);
    EXPECT_EQ(row_by_id(stored->metadata_id)->item_id, "i2");
    EXPECT_EQ(row_by_id(stored->metadata_id)->history_id, "h2");
}

TEST_F(PreviewFetch, FaviconIsOptional)
{
    sites.page("example.test", "/p", 200, kFullPage);
    // Takes the place of the answer given in SetUp for the same host and path.
    sites.page("favicons.test", "/s2/favicons", 404, "none");
    auto missing = fetch("https://example.test/p", "h1", std::nullopt, true);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->link_favicon, std::nullopt);

    sites.page("favicons.test", "/s2/favicons", 500, "odd");
    auto odd = fetch("https://example.test/p", "h1", std::nullopt, true);
    // A 404 means no icon, but the body of a 500 is used like any other: "odd" is "b2Rk" in
    // base64.
    EXPECT_EQ(odd->link_favicon, "data:image/png;base64,b2Rk");

    // Without a configured service no favicon request is made.
    sites.forget_requests();
    network.favicon_host.clear();
    auto none = fetch("https://example.test/p", "h1", std::nullopt, true);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->link_favicon, std::nullopt);
    EXPECT_TRUE(sites.requests_to("favicons.test").empty());
}

TEST_F(PreviewFetch, SiteRootStandsInForAPageWithoutTitle)
{
    sites.page("example.test", "/bare", 200, R"(<meta name="description" content="page words"><img src="/p.png">)");
    sites.page("example.test", "/", 200, R"(<title>Root</title><meta name="description" content="root words"><img src="/r.gif">)");
    auto record = fetch("https://example.test/bare", "h1", std::nullopt, true);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->link_title, "Root");
    // The root replaces all three values, even though the page had a description and an image of
    // its own.
    EXPECT_EQ(record->link_description, "root words");
    EXPECT_EQ(record->link_image, "https://example.test/r.gif");

    // An unreachable root keeps the page's own values under the fixed title
    // (the page comes over http, the root would come over https).
    network.connect_to.insert(network.connect_to.begin(), "other.test:443:127.0.0.1:1");
    sites.page("other.test", "/bare", 200, R"(<meta name="description" content="page words"><img src="/p.png">)");
    log::Capture capture;
    record = fetch("http://other.test/bare", "h1", std::nullopt, true);
    ASSERT_TRUE(record) << record.error().message;
    EXPECT_EQ(capture.lines(), std::vector<std::string> { "Failed to fetch root URL" });
    EXPECT_EQ(record->link_title, "Error - Unable to fetch title");
    EXPECT_EQ(record->link_description, "page words");
    // Relative images are completed with https even when the page came over http.
    EXPECT_EQ(record->link_image, "https://other.test/p.png");
}

TEST_F(PreviewFetch, RejectionsAndTheirLines)
{
    // Six redirects lead from /hop0 to /hop6, which redirects once more and so breaks the limit
    // before the chain runs out. The handlers take i by value because they run after the loop has
    // moved on.
    for (int i = 0; i < 8; ++i)
        sites.on("example.test", "/hop" + std::to_string(i), [i](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/hop" + std::to_string(i + 1));
        });
    sites.page("example.test", "/missing", 404, "gone");
    sites.page("example.test", "/odd", 599, "odd");
    sites.on("example.test", "/huge", [](const httplib::Request&, httplib::Response& response) {
        // 11 MiB is 11534336 bytes, above the limit of 10485760 named in the expected message.
        response.set_content(std::string(11u * 1024u * 1024u, 'x'), "text/html");
    });
    sites.on("example.test", "/slow", [](const httplib::Request&, httplib::Response& response) {
        // Three times the page timeout of 500 ms that is set further down.
        std::this_thread::sleep_for(1500ms);
        response.set_content("<title>late</title>", "text/html");
    });
    const std::vector<std::pair<std::string, std::string>> cases {
        { "https://example.test/hop0", "Request timed out" },  // more than 6 redirects
        { "https://example.test/missing", "HTTP Error: 404 Not Found" },
        { "https://example.test/odd", "HTTP Error: 599 <unknown status code>" },
        { "https://example.test/huge", "the response is larger than 10485760 bytes" },
        { "https://127.0.0.1/", "Domain could not be extracted from URL" },
        { "http://0x7f.1/", "Domain could not be extracted from URL" },
        { "example.test/post", "relative URL without a base" },
        { "https://unknown.test/", "Domain does not exist" },
    };
    // A fresh capture for each address keeps the lines of one case out of the next.
    for (const auto& [url, error] : cases) {
        log::Capture capture;
        auto record = fetch(url);
        ASSERT_FALSE(record) << url;
        EXPECT_EQ(record.error().message, error) << url;
        // Timeouts and HTTP errors are logged once, in the words of the returned error. For the
        // other rejections the log is not checked.
        if (error.starts_with("Request") || error.starts_with("HTTP")) {
            EXPECT_EQ(capture.lines(), std::vector<std::string> { error }) << url;
        }
    }
    // Shortened only after the table, so that the cases above run with the normal timeout.
    network.page_timeout = 500ms;
    EXPECT_EQ(fetch("https://example.test/slow").error().message, "Request timed out");
    EXPECT_EQ(fetch("").error().message, "URL is empty");
    // Preview mode stores nothing but still needs an id.
    EXPECT_EQ(fetch("https://example.test/", std::nullopt, std::nullopt, true).error().message, "History ID or Item ID is required");
    // No rejected fetch may leave a row behind.
    EXPECT_EQ(row_count(), 0);
}

}
}
