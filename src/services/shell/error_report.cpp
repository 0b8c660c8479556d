/*
 * Sends a JSON report by HTTP POST and decides from the answer's body whether it was accepted.
 * send_error_report builds the request, and the response body goes through read_error_report_code,
 * which finds the value, to as_code, which checks it. A failure at one stage returns at once, so
 * later stages see only what passed the earlier ones.
 */
#include "services/shell/error_report.hpp"

#include <limits>

#include "services/http/http_client.hpp"

namespace corvanta::shell {

namespace {

using nlohmann::json;

Result<int> as_code(const json& value)
{
    if (!value.is_number_integer())
        return fail("error decoding response body: \"code\" is not an integer");
    // Parsed non-negative integers are stored unsigned and negative ones signed, so each is
    // compared in its own type before narrowing. Without this, 4294967496 would narrow to 200 and
    // pass for an acceptance.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                                   : (value.get<std::int64_t>() < std::numeric_limits<int>::min()
                                      || value.get<std::int64_t>() > std::numeric_limits<int>::max()))
        return fail("error decoding response body: \"code\" is out of range");
    return value.get<int>();
}

}

std::string_view error_report_server()
{
    return CORVANTA_ERROR_REPORT_SERVER;
}

Result<int> read_error_report_code(std::string_view body)
{
    // With exceptions turned off, malformed JSON gives a discarded value, which has to be tested
    // before any other use.
    json answer = json::parse(body, nullptr, false);
    if (answer.is_discarded())
        return fail("error decoding response body: the answer is not JSON");
    if (answer.is_array() && answer.size() == 1)
        return as_code(answer[0]);
    if (!answer.is_object())
        return fail("error decoding response body: expected an object with \"code\"");
    auto code = answer.find("code");
    if (code == answer.end())
        return fail("error decoding response body: missing field `code`");
    return as_code(*code);
}

Status send_error_report(const json& report, std::string_view server)
{
    if (server.empty())
        return fail(std::string(kNoErrorReportServer));
    http::Request request;
    request.method = http::Method::Post;
    request.url = std::string(server) + "/api/error-report";
    request.headers = {{"Content-Type", "application/json"}};
    request.body = report.dump();
    request.timeout = kErrorReportTimeLimit;
    request.connect_timeout = kErrorReportTimeLimit;
    auto response = http::send(request);
    if (!response)
        return fail(response.error().message);
    int code = TRY(read_error_report_code(response->body));
    if (code != 200)
        return fail("The error report was not accepted: " + std::to_string(code));
    return {};
}

}
