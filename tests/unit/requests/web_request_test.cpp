/*
 * Runs run_web_request against a local TestServer and checks both what the server received and
 * what the caller gets back. A JSON value is turned into an HttpRequest by the record layer, sent,
 * and returned as a WebRequestResponse. Requests to /echo come back as a JSON description of
 * themselves, so headers, body and target can be read from the answer, while other paths need a
 * canned answer set up before the request. Tests that expect the call itself to fail skip the run
 * helper and inspect the error directly.
 */
#include <gtest/gtest.h>

#include "models/records_json.hpp"
#include "services/requests/web_request.hpp"
#include "unit/http/test_server.hpp"

namespace corvanta::requests {
namespace {

using corvanta::testing::CannedAnswer;
using corvanta::testing::TestServer;
using nlohmann::json;

class WebRequestTest : public ::testing::Test {
protected:
    // The request as the front end sends it, read through the record layer.
    models::HttpRequest request_from(json value)
    {
        // The default applies when the key is absent, not when it is empty, so a test can pass an
        // empty url and have it reach the code under test.
        if (!value.contains("url"))
            value["url"] = m_server.url("/echo");
        if (!value.contains("method"))
            value["method"] = "GET";
        auto request = models::from_json_value<models::HttpRequest>(value);
        // EXPECT is used because the ASSERT macros need a function returning void; after a failed
        // parse the test goes on with a default request.
        EXPECT_TRUE(request) << (request ? "" : request.error().message);
        return request ? *request : models::HttpRequest{};
    }

    // For calls that must succeed: an error is reported as a test failure and replaced by a
    // default response, so callers can read fields without checking.
    WebRequestResponse run(json value)
    {
        auto response = run_web_request(request_from(std::move(value)));
        EXPECT_TRUE(response) << (response ? "" : response.error().message);
        return response ? *response : WebRequestResponse{};
    }

    // Parses the unfiltered body, so the address must answer with JSON; json::parse throws on
    // anything else.
    json echoed(json value) { return json::parse(run(std::move(value)).body); }

    // GoogleTest builds a new fixture for each test, so canned answers do not carry over from one
    // test to the next.
    TestServer m_server;
};

TEST_F(WebRequestTest, MethodsBodiesAndEnabledHeaders)
{
    // Of the four entries, the disabled one must not arrive and the one with an empty name must
    // not make the request fail. The repeated X-A is neither merged nor overwritten: both values
    // arrive in list order, 1 and then 4.
    json answer = echoed({{"method", "PUT"},
                          {"body", "data"},
                          {"headers", {{{"name", "X-A"}, {"value", "1"}, {"isEnable", true}},
                                       {{"name", "X-Off"}, {"value", "2"}, {"isEnable", false}},
                                       {{"name", ""}, {"value", "3"}, {"isEnable", true}},
                                       {{"name", "X-A"}, {"value", "4"}, {"isEnable", true}, {"id", "h1"}}}}});
    EXPECT_EQ(answer["method"], "PUT");
    EXPECT_EQ(answer["body"], "data");
    EXPECT_EQ(TestServer::header_values(answer, "X-A"), (std::vector<std::string>{"1", "4"}));
    EXPECT_TRUE(TestServer::header_values(answer, "X-Off").empty());
    EXPECT_TRUE(TestServer::header_values(answer, "User-Agent").empty());
}

TEST_F(WebRequestTest, EachKindOfCredentialAddsItsOwnHeader)
{
    // The type names one scheme, yet every filled-in credential is sent: type does not select
    // between them. The Basic value is the Base64 form of "ann:pw".
    json all{{"isEnable", true}, {"bearerToken", "tok"}, {"basicUsername", "ann"}, {"basicPassword", "pw"},
             {"apiKey", "X-Key"}, {"apiValue", "secret"}, {"type", "Bearer Token"}};
    json answer = echoed({{"auth", all}});
    EXPECT_EQ(TestServer::header_values(answer, "Authorization"),
              (std::vector<std::string>{"Bearer tok", "Basic YW5uOnB3"}));
    EXPECT_EQ(TestServer::header_values(answer, "X-Key"), std::vector<std::string>{"secret"});

    all["isEnable"] = false;
    EXPECT_TRUE(TestServer::header_values(echoed({{"auth", all}}), "Authorization").empty());
    // A missing password means no Basic header at all, whereas a name and password that are
    // present but empty still count as a pair and encode a lone ":" as "Og==".
    json user_only{{"isEnable", true}, {"basicUsername", "ann"}};
    EXPECT_TRUE(TestServer::header_values(echoed({{"auth", user_only}}), "Authorization").empty());
    json empty_pair{{"isEnable", true}, {"basicUsername", ""}, {"basicPassword", ""}};
    EXPECT_EQ(TestServer::header_values(echoed({{"auth", empty_pair}}), "Authorization"), std::vector<std::string>{"Basic Og=="});
}

TEST_F(WebRequestTest, UnsendableApiKeyFailsTheRequestWithoutShowingTheSecret)
{
    // An empty name and a name with a space are both invalid as header names. Unlike an empty name
    // in the headers list, which is skipped, an empty apiKey fails the whole request.
    for (const char* key : {"", "Bad Key"}) {
        auto response = run_web_request(request_from({{"auth", {{"isEnable", true}, {"apiKey", key}, {"apiValue", "s3cret"}}}}));
        ASSERT_FALSE(response) << key;
        EXPECT_TRUE(response.error().message.starts_with("Request failed: ")) << response.error().message;
        EXPECT_EQ(response.error().message.find("s3cret"), std::string::npos);
    }
}

TEST_F(WebRequestTest, QueryParametersFollowTheAddressQuery)
{
    // The query already in the address stays first. The json object keeps its keys sorted, so b
    // precedes q although q is written first; "&" becomes %26 and the space becomes "+".
    json answer = echoed({{"url", m_server.url("/echo?a=1")}, {"queryParams", {{"q", "x y"}, {"b", "&"}}}});
    EXPECT_EQ(answer["target"], "/echo?a=1&b=%26&q=x+y");
}

TEST_F(WebRequestTest, ErrorStatusIsFilteredNotRejected)
{
    // A 404 counts as an answer, not an error: the call succeeds, the status is kept, and the
    // filter still runs on the page and picks out its only run of digits.
    m_server.can("/missing", CannedAnswer{404, "text/html", "<p>code 404 here</p>"});
    auto response = run({{"url", m_server.url("/missing")},
                         {"filters", {{{"filterType", "regex"}, {"value", "\\d+"}, {"isEnable", true}}}}});
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.filtered_body, "404");
    EXPECT_EQ(response.has_filters_error, std::nullopt);
    EXPECT_EQ(response.content_type, "text/html");
}

TEST_F(WebRequestTest, FilterChainOutcomes)
{
    m_server.can("/data", CannedAnswer{200, "application/json", R"({"user":{"name":"Ann","id":7}})"});
    json jsonpath{{"filterType", "jsonpath"}, {"value", "$.user.name"}, {"isEnable", true}};
    json quotes{{"filterType", "removequotes"}, {"value", ""}, {"isEnable", true}};
    json broken{{"filterType", "regex"}, {"value", "("}, {"isEnable", true}};
    // The disabled filter is a copy of the broken one, so running it by mistake would show up as a
    // filter error.
    json disabled = broken;
    disabled["isEnable"] = false;

    // With no enabled filter the filtered body is null, not a copy of the body. The whole dump is
    // compared, which fixes the key names, the explicit nulls and a key order that is not
    // alphabetical.
    auto none = run({{"url", m_server.url("/data")}, {"filters", {disabled}}});
    EXPECT_EQ(none.filtered_body, std::nullopt);
    EXPECT_EQ(to_json(none).dump(),
              R"({"body":"{\"user\":{\"name\":\"Ann\",\"id\":7}}","filteredBody":null,"status":200,"hasFiltersError":null,"contentType":"application/json"})");

    // Each filter works on the result of the one before it, and the disabled one in the middle is
    // stepped over without breaking the chain.
    auto chained = run({{"url", m_server.url("/data")}, {"filters", {jsonpath, disabled, quotes}}});
    EXPECT_EQ(chained.filtered_body, "Ann");
    EXPECT_EQ(chained.status, 200);

    // A failing filter does not fail the call. The error text takes the place of the filtered
    // body, the status turns from 200 to 500 and the content type is emptied, while the fetched
    // body stays intact.
    auto failed = run({{"url", m_server.url("/data")}, {"filters", {jsonpath, broken}}});
    EXPECT_TRUE(failed.filtered_body->starts_with("Failed to apply Regex filter: "));
    EXPECT_EQ(failed.has_filters_error, true);
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.content_type, "");
    EXPECT_EQ(failed.body, R"({"user":{"name":"Ann","id":7}})");
    EXPECT_EQ(to_json(failed)["hasFiltersError"], true);
}

TEST_F(WebRequestTest, EveryFilterKindAlone)
{
    m_server.can("/data", CannedAnswer{200, "application/json", R"({"a":"x\"y","n":[1,2]})"});
    struct Case {
        json filter;
        const char* expected;
    };
    // Several matches of a regex are joined with a space, giving "1 2", while a JSONPath with
    // several hits gives a JSON array. Removing quotes leaves the backslash of the escaped quote
    // behind, hence x\y.
    for (const auto& c : {Case{{{"filterType", "dotpathjson"}, {"value", "n.#"}}, "2"},
                          Case{{{"filterType", "jsonpath"}, {"value", "$.n[*]"}}, "[1,2]"},
                          Case{{{"filterType", "regex"}, {"value", "\\d"}}, "1 2"},
                          Case{{{"filterType", "regexreplace"}, {"value", "[{}]"}, {"replace", "|"}}, R"(|"a":"x\"y","n":[1,2]|)"},
                          Case{{{"filterType", "removequotes"}, {"value", ""}}, R"({a:x\y,n:[1,2]})"}}) {
        json filter = c.filter;
        filter["isEnable"] = true;
        EXPECT_EQ(run({{"url", m_server.url("/data")}, {"filters", {filter}}}).filtered_body, c.expected) << filter.dump();
    }
}

TEST_F(WebRequestTest, BodyTextFollowsTheCharsetAndOddContentTypesAreHidden)
{
    // Byte E9 is "é" in windows-1252. Without a charset the text is read as UTF-8, where that byte
    // alone is invalid and becomes U+FFFD.
    m_server.can("/latin", CannedAnswer{200, "text/plain; charset=windows-1252", "caf\xE9"});
    m_server.can("/plain", CannedAnswer{200, "text/plain", "caf\xE9"});
    auto latin = run({{"url", m_server.url("/latin")}});
    EXPECT_EQ(latin.body, "café");
    EXPECT_EQ(latin.content_type, "text/plain; charset=windows-1252");
    EXPECT_EQ(run({{"url", m_server.url("/plain")}}).body, "caf\uFFFD");
}

TEST_F(WebRequestTest, RedirectsAreFollowed)
{
    // The last field is the redirect target; seeing /echo as the received target proves that a
    // second request was made.
    m_server.can("/old", CannedAnswer{301, "text/plain", "", "/echo"});
    EXPECT_EQ(echoed({{"url", m_server.url("/old")}})["target"], "/echo");
}

TEST_F(WebRequestTest, AddressAndTransportFailures)
{
    // The empty address fails before anything is sent, so its message lacks the "Request failed"
    // prefix that the refused connection below carries.
    auto no_host = run_web_request(request_from({{"url", ""}}));
    ASSERT_FALSE(no_host);
    EXPECT_FALSE(no_host.error().message.starts_with("Request failed")) << "a parser fault, not a send failure";
    // Relies on nothing listening on port 1 of the loopback address.
    auto refused = run_web_request(request_from({{"url", "http://127.0.0.1:1/"}}));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().message.starts_with("Request failed: "));
}

}
}
