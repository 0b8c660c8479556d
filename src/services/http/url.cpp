/*
 * Normalises absolute addresses and adds encoded query pairs to them. Parsing is left to the
 * network module, so either call may load it and can fail when it is unavailable; form_urlencode
 * needs no module.
 */
#include "services/http/url.hpp"

#include "services/http/network_module.hpp"

namespace corvanta::http {

namespace {

Result<std::string> parsed_url(std::string_view text, const std::vector<std::string>& query_pairs)
{
    // `false` limits addresses to http and https.
    const NetworkModule* module = TRY(network_module());
    return TRY(module->parse_url(text, false, query_pairs)).href;
}

}

Result<std::string> parse_absolute_url(std::string_view text)
{
    return parsed_url(text, {});
}

std::string form_urlencode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep c >> 4 within 0..15 for non-ASCII text: C3 A9 becomes %C3%A9.
    for (unsigned char c : text) {
        bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '*' || c == '-'
                     || c == '.' || c == '_';
        if (plain)
            out += char(c);
        else if (c == ' ')
            out += '+';
        else
            out += {'%', kHex[c >> 4], kHex[c & 15]};
    }
    return out;
}

Result<std::string> append_query_pairs(const std::string& url,
                                       const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::vector<std::string> encoded;
    for (const auto& [name, value] : pairs)
        encoded.push_back(form_urlencode(name) + "=" + form_urlencode(value));
    return parsed_url(url, encoded);
}

}
