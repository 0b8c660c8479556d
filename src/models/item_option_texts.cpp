/*
 * Replaces the url of an option text by parsing, editing and serialising it again, so the original
 * spacing and key order are not kept.
 */
#include "models/item_option_texts.hpp"

#include "models/records_json.hpp"

namespace corvanta::models {

std::string rewrite_request_options(std::string_view options, std::string_view url, RequestItemKind kind)
{
    auto parsed = from_json_text<nlohmann::json>(options);
    nlohmann::json object = parsed && parsed->is_object() ? std::move(*parsed) : nlohmann::json::object();
    object["url"] = std::string(url);
    if (kind == RequestItemKind::WebScraping)
        object.erase("headers");
    return to_json_text(object);
}

}
