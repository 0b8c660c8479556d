#pragma once
// The link preview of a history entry or an item: the page's title,
// description and image, its site's favicon, stored as the entry's row.
#include <optional>
#include <string>

#include "models/link_metadata.hpp"
#include "services/link_metadata/network.hpp"
#include "services/link_metadata/rows.hpp"
#include "support/result.hpp"

namespace corvanta::link_metadata {

// What every page request says it is.
inline constexpr std::string_view kPageUserAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.3.1 Safari/605.1.1";

// An existing row of the item (then of the history entry) is answered without
// any request. Unless `preview_only`, the new record is stored.
Result<models::LinkMetadata> fetch_link_metadata(const LinkRows& rows, const std::string& url, const std::optional<std::string>& history_id,
    const std::optional<std::string>& item_id, std::optional<bool> preview_only, const NetworkOptions& network = default_network());

}
