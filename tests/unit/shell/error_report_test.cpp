/*
 * Posts error reports to a local test server and checks both directions: the JSON that arrives
 * there and how the answer is judged. The fixture sets the canned answer before it sends, and the
 * request can be read back from the server afterwards. The last two tests bypass the fixture's
 * helper to give an address where no answer is expected and an empty one.
 */
#include <gtest/gtest.h>

#include "services/shell/error_report.hpp"
#include "unit/http/test_server.hpp"

namespace corvanta::shell {
namespace {

using corvanta::testing::CannedAnswer;
using corvanta::testing::TestServer;

class ErrorReportTest : public ::testing::Test {
protected:
    // Sets the answer before sending, as the server must have it when the request arrives. Tests
    // that only care about the answer use the default report.
    Status send_with_answer(int status, const std::string& body, const nlohmann::json& report = {{"isError", true}})
    {
        m_server.can("/api/error-report", CannedAnswer{status, "application/json", body});
        return send_error_report(report, m_server.base());
    }

    TestServer m_server;
};

TEST_F(ErrorReportTest, PostsTheReportAsCompactJsonInKeyOrder)
{
    // nlohmann::json keeps object keys sorted, so "name" comes first here but last in the body.
    // Its empty value is sent too, not dropped.
    nlohmann::json report = nlohmann::json::parse(R"({"name":"","errorMessage":"boom","appOs":"linux","isError":true})");
    ASSERT_TRUE(send_with_answer(200, R"({"code":200})", report));
    auto [body, content_type] = m_server.last_request("/api/error-report");
    EXPECT_EQ(body, R"({"appOs":"linux","errorMessage":"boom","isError":true,"name":""})");
    EXPECT_EQ(content_type, "application/json");
    // The answer may also be an array holding just the code, and a report need not be an object: a
    // plain string is sent as a JSON string with its quotes.
    ASSERT_TRUE(send_with_answer(200, R"([200])", "just a string"));
    EXPECT_EQ(m_server.last_request("/api/error-report").first, R"("just a string")");
}

TEST_F(ErrorReportTest, TheCodeDecidesNotTheHttpStatus)
{
    // HTTP 500 with code 200 counts as accepted, and other fields in the answer are ignored. HTTP
    // 200 with code 429, below, is a failure.
    EXPECT_TRUE(send_with_answer(500, R"({"code":200,"extra":1})"));
    auto rejected = send_with_answer(200, R"({"code":429})");
    ASSERT_FALSE(rejected);
    EXPECT_EQ(rejected.error().message, "The error report was not accepted: 429");
    EXPECT_EQ(send_with_answer(200, R"({"code":-1})").error().message, "The error report was not accepted: -1");
}

TEST_F(ErrorReportTest, AnswersThatAreNotACodeAreDecodingFailures)
{
    // The code must be a whole number that fits 32 signed bits: 2147483648 is one more than the
    // largest. An array of two is refused although an array of one is accepted.
    for (const char* body : {"", "<html>oops</html>", R"({"status":"ok"})", R"({"code":"200"})", R"({"code":2147483648})",
                             R"({"code":200.5})", "[200,1]"}) {
        auto result = send_with_answer(200, body);
        ASSERT_FALSE(result) << body;
        EXPECT_TRUE(result.error().message.starts_with("error decoding response body")) << body;
    }
}

TEST_F(ErrorReportTest, TransportFailureIsTheClientsText)
{
    // Nothing is expected to listen on port 1 of the loopback address, so the connection itself
    // fails. The client's wording may vary, so the test only asks for some text that is not the
    // "not accepted" message.
    auto result = send_error_report({{"isError", true}}, "http://127.0.0.1:1");
    ASSERT_FALSE(result);
    EXPECT_FALSE(result.error().message.empty());
    EXPECT_FALSE(result.error().message.starts_with("The error report"));
}

TEST_F(ErrorReportTest, WithoutAServerNothingIsSent)
{
    // A request would fail in the HTTP client with its own text ("URL rejected" and the like).
    auto result = send_error_report({{"isError", true}}, "");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, kNoErrorReportServer);
}

}
}
