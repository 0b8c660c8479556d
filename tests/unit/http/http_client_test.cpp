#include <gtest/gtest.h>

#include "services/http/http_client.hpp"
#include "unit/http/test_server.hpp"

namespace corvanta::http {
namespace {

using corvanta::testing::CannedAnswer;
using corvanta::testing::TestServer;

Request get_request(std::string url)
{
    Request request;
    request.url = std::move(url);
    return request;
}

class HttpClientTest : public ::testing::Test {
protected:
    nlohmann::json echo(Request request)
    {
        if (request.url.empty())
            request.url = m_server.url("/echo");
        auto response = send(request);
        EXPECT_TRUE(response) << (response ? "" : response.error().message);
        if (!response)
            return {};
        EXPECT_EQ(response->status, 200);
        return nlohmann::json::parse(response->body);
    }

    TestServer m_server;
};

TEST_F(HttpClientTest, SendsEachMethodWithItsBody)
{
    struct Case {
        Method method;
        const char* name;
    };
    for (auto c : {Case{Method::Post, "POST"}, Case{Method::Put, "PUT"}, Case{Method::Delete, "DELETE"}}) {
        Request request;
        request.method = c.method;
        request.body = std::string("payload of ") + c.name;
        auto answer = echo(request);
        EXPECT_EQ(answer["method"], c.name);
        EXPECT_EQ(answer["body"], std::string("payload of ") + c.name);
        // A body goes out without an invented content type or an Expect header.
        EXPECT_TRUE(TestServer::header_values(answer, "Content-Type").empty()) << c.name;
        EXPECT_TRUE(TestServer::header_values(answer, "Expect").empty()) << c.name;
    }
}

TEST(HttpClientWire, GetWithBodyAndEmptyHeaderValue)
{
    corvanta::testing::RawCapture capture;
    Request request;
    request.url = capture.url("/x");
    request.body = "hello";
    request.headers = {{"X-Empty", ""}};
    auto response = send(request);
    ASSERT_TRUE(response) << response.error().message;
    std::string wire = capture.request();
    EXPECT_TRUE(wire.starts_with("GET /x HTTP/1.1\r\n")) << wire;
    EXPECT_NE(wire.find("\r\nX-Empty:\r\n"), std::string::npos) << wire;
    EXPECT_TRUE(wire.ends_with("\r\n\r\nhello")) << wire;
    EXPECT_EQ(wire.find("Content-Type"), std::string::npos) << wire;
}

TEST(HttpClientWire, HeadWithBodySendsItAndReadsNoAnswerBody)
{
    corvanta::testing::RawCapture capture;
    Request request;
    request.method = Method::Head;
    request.url = capture.url("/h");
    request.body = "probe";
    auto response = send(request);
    ASSERT_TRUE(response) << response.error().message;
    EXPECT_TRUE(response->body.empty());
    std::string wire = capture.request();
    EXPECT_TRUE(wire.starts_with("HEAD /h HTTP/1.1\r\n")) << wire;
    EXPECT_TRUE(wire.ends_with("\r\n\r\nprobe")) << wire;
}

TEST_F(HttpClientTest, HeadReadsStatusWithoutBody)
{
    Request request;
    request.method = Method::Head;
    request.url = m_server.url("/echo");
    auto response = send(request);
    ASSERT_TRUE(response) << response.error().message;
    EXPECT_EQ(response->status, 200);
    EXPECT_TRUE(response->body.empty());
}

TEST_F(HttpClientTest, HeadersKeepOrderRepeatsAndEmptyValues)
{
    Request request;
    request.headers = {{"X-Twice", "one"}, {"X-Twice", "two"}, {"Content-Type", "text/csv"}};
    request.body = "a,b";
    request.method = Method::Post;
    auto answer = echo(request);
    EXPECT_EQ(TestServer::header_values(answer, "X-Twice"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(TestServer::header_values(answer, "Content-Type"), std::vector<std::string>{"text/csv"});
}

TEST_F(HttpClientTest, RefusesHeadersHttpDoesNotAllowBeforeSending)
{
    for (Header header : {Header{"", "x"}, Header{"Bad Name", "x"}, Header{"X-Ok", "line\r\nInjected: yes"},
                          Header{"X-Ok", std::string("a\0b", 3)}}) {
        Request request;
        request.url = m_server.url("/echo");
        request.headers = {header};
        auto response = send(request);
        ASSERT_FALSE(response) << header.name;
        EXPECT_EQ(response.error().stage, FailureStage::Send);
        EXPECT_EQ(response.error().message.find("line"), std::string::npos) << "a value is never echoed";
    }
}

TEST_F(HttpClientTest, ErrorStatusIsAnAnswerNotAFailure)
{
    m_server.can("/missing", CannedAnswer{404, "text/html", "<p>gone</p>"});
    auto response = send(get_request(m_server.url("/missing")));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 404);
    EXPECT_EQ(response->body, "<p>gone</p>");
    EXPECT_EQ(response->header("content-type"), "text/html");
    EXPECT_FALSE(response->is_success());
}

TEST_F(HttpClientTest, FollowsRedirectsOnlyToHttpAndHttps)
{
    m_server.can("/hop", CannedAnswer{302, "text/plain", "", "/echo"});
    m_server.can("/to-file", CannedAnswer{302, "text/plain", "", "file:///etc/passwd"});
    auto followed = send(get_request(m_server.url("/hop")));
    ASSERT_TRUE(followed) << followed.error().message;
    EXPECT_EQ(followed->status, 200);
    EXPECT_EQ(nlohmann::json::parse(followed->body)["target"], "/echo");
    EXPECT_EQ(followed->header("Location"), std::nullopt) << "only the final response's headers";

    auto refused = send(get_request(m_server.url("/to-file")));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().stage, FailureStage::Send);
    EXPECT_FALSE(send(get_request("ftp://127.0.0.1/x")));
}

TEST_F(HttpClientTest, TimeLimitAndSizeCapEndTheExchange)
{
    Request slow = get_request(m_server.url("/slow"));
    slow.timeout = std::chrono::milliseconds(300);
    auto timed_out = send(slow);
    ASSERT_FALSE(timed_out);
    EXPECT_NE(timed_out.error().message.find("timed out"), std::string::npos) << timed_out.error().message;

    m_server.can("/big", CannedAnswer{200, "text/plain", std::string(200'000, 'x')});
    Request big = get_request(m_server.url("/big"));
    big.max_body_bytes = 100'000;
    auto capped = send(big);
    ASSERT_FALSE(capped);
    EXPECT_EQ(capped.error().stage, FailureStage::ReadBody);
    EXPECT_NE(capped.error().message.find("100000 bytes"), std::string::npos);
}

TEST_F(HttpClientTest, ConnectionFailureIsASendFailure)
{
    auto refused = send(get_request("http://127.0.0.1:1/"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().stage, FailureStage::Send);
    EXPECT_FALSE(refused.error().message.empty());
}

}
}
