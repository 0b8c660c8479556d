// Feeds arbitrary bytes to the record readers on both input paths: the first
// byte picks the record, the rest is a stored JSON text, or a command argument
// once parsed. Whatever reads must write back as valid JSON.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "models/clipboard_history.hpp"
#include "models/collection_records.hpp"
#include "models/form_options.hpp"
#include "models/item_option_texts.hpp"
#include "models/item_records.hpp"
#include "models/move_records.hpp"
#include "models/other_records.hpp"
#include "models/records_json.hpp"
#include "models/scraping_options.hpp"
#include "models/setting.hpp"
#include "models/shell_options.hpp"
#include "models/web_request_options.hpp"

namespace {

using namespace corvanta::models;

template<typename T>
void read_both_ways(std::string_view text, const nlohmann::json& value)
{
    if (auto record = from_json_text<T>(text); record && !nlohmann::json::accept(to_json_text(*record)))
        __builtin_trap();
    if (value.is_discarded())
        return;
    if (auto record = from_json_value<T>(value); record && !nlohmann::json::accept(to_json_text(*record)))
        __builtin_trap();
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    switch (data[0] % 12) {
    case 0: read_both_ways<ClipboardHistory>(text, value); break;
    case 1: read_both_ways<std::vector<UpdatedOnMoveClipData>>(text, value); break;
    case 2: read_both_ways<HttpRequest>(text, value); break;
    case 3: read_both_ways<HttpScraping>(text, value); break;
    case 4: read_both_ways<FormTemplateOptions>(text, value); break;
    case 5: read_both_ways<ItemField>(text, value); break;
    case 6: read_both_ways<JsonObjectMembers>(text, value); break;
    case 7: read_both_ways<std::vector<Template>>(text, value); break;
    case 8: read_both_ways<UpdatedItemData>(text, value); break;
    case 9: read_both_ways<CreateItem>(text, value); break;
    case 10: (void)parse_date_time(text); break;
    default:
        (void)read_command_item_options(std::string(text));
        (void)from_json_text<HttpScraping>(rewrite_request_options(text, "u", RequestItemKind::WebScraping));
        break;
    }
    return 0;
}
