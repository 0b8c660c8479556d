/*
 * Refuses a request with an unsendable header before the network module is asked for, then passes
 * the request on and logs any warning the module hands back.
 */
#include "services/http/http_client.hpp"

#include "services/http/network_module.hpp"
#include "support/log.hpp"

namespace corvanta::http {

namespace {

bool is_token_char(unsigned char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
}

}

std::optional<std::string> Response::header(std::string_view name) const
{
    for (const auto& entry : headers)
        if (same_header_name(entry.name, name))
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
    // The length 3 is given because the literal holds a NUL, which would otherwise end it early. A
    // CR or LF in a value could start another header line.
    if (header.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return fail("invalid value for HTTP header \"" + header.name + "\"");
    return {};
}

std::expected<Response, Failure> send(const Request& request)
{
    for (const auto& header : request.headers)
        if (auto checked = check_header(header); !checked)
            return std::unexpected(Failure{FailureStage::Send, std::move(checked.error().message)});
    auto module = network_module();
    if (!module)
        return std::unexpected(Failure{FailureStage::Send, std::move(module.error().message)});
    // Filled by the module and logged here whether or not the exchange succeeded, as a warning can
    // come with a good response too.
    std::string warning;
    auto response = (*module)->send(request, warning);
    if (!warning.empty())
        log::warn(warning);
    return response;
}

}
