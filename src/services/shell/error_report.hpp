#pragma once
// Error reports from the front end's error screen, posted as JSON to the
// report server's "/api/error-report".
#include <nlohmann/json.hpp>

#include <chrono>
#include <string_view>

#include "support/result.hpp"

namespace corvanta::shell {

inline constexpr std::chrono::seconds kErrorReportTimeLimit{15};

// The server of this build (the CORVANTA_ERROR_REPORT_SERVER build setting);
// empty when the build names none.
std::string_view error_report_server();

// The answer when the build names no server; the error screen then offers to
// copy the report instead.
inline constexpr std::string_view kNoErrorReportServer = "Error reports are not set up in this build";

// Posts the report unchanged (compact JSON, members in key order) and accepts
// the answer {"code":200} whatever the HTTP status. Fails with the client's
// description of a transport or decoding failure, or with
// "The error report was not accepted: {code}". Without a server nothing is
// sent and the answer is kNoErrorReportServer.
Status send_error_report(const nlohmann::json& report, std::string_view server = error_report_server());

// The "code" of an answer: an object with an integer "code", or an array whose
// one element is that integer; the error describes why the answer is not one.
Result<int> read_error_report_code(std::string_view body);

}
