#include "services/http/url.hpp"

#include <curl/curl.h>

#include <memory>

namespace corvanta::http {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

Result<UrlHandle> parse_handle(const std::string& text)
{
    UrlHandle handle(curl_url());
    if (!handle)
        return fail("out of memory");
    // Spaces are percent-encoded rather than refused, as browsers do.
    CURLUcode code = curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE);
    if (code != CURLUE_OK)
        return fail(curl_url_strerror(code));
    return handle;
}

Result<std::string> full_url(CURLU* handle)
{
    char* text = nullptr;
    CURLUcode code = curl_url_get(handle, CURLUPART_URL, &text, 0);
    if (code != CURLUE_OK)
        return fail(curl_url_strerror(code));
    std::string result(text);
    curl_free(text);
    return result;
}

}

Result<std::string> parse_absolute_url(std::string_view text)
{
    auto handle = TRY(parse_handle(std::string(text)));
    return full_url(handle.get());
}

std::string form_urlencode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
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
    auto handle = TRY(parse_handle(url));
    for (const auto& [name, value] : pairs) {
        std::string pair = form_urlencode(name) + "=" + form_urlencode(value);
        CURLUcode code = curl_url_set(handle.get(), CURLUPART_QUERY, pair.c_str(), CURLU_APPENDQUERY);
        if (code != CURLUE_OK)
            return fail(curl_url_strerror(code));
    }
    return full_url(handle.get());
}

}
