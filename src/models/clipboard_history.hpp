#pragma once
// One clipboard history entry (a row of `clipboard_history`), the payload
// that changes entries, and the element of the history lists.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/date_time.hpp"
#include "models/field_table.hpp"
#include "models/item_columns.hpp"
#include "models/link_metadata.hpp"

namespace corvanta::models {

// Fields in the column order of `clipboard_history` (history_columns.def).
struct ClipboardHistory {
#define HISTORY_COLUMN(column, key, type, update) type column {};
#include "models/history_columns.def"
#undef HISTORY_COLUMN
};

// Changes stored entries (the columns with an `update` position): a present
// field is written, an absent one (or null) leaves its column alone. The
// target rows come from the command, never from `history_id`.
struct UpdatedHistoryData {
#define HISTORY_COLUMN(column, key, type, update) CORVANTA_IF_PLACED(update, OptionalField<type> column {};)
#include "models/history_columns.def"
#undef HISTORY_COLUMN
};

// The element of the history lists: the entry with its link metadata, written
// with its own key order (identifier and options first, time stamps last).
struct ClipboardHistoryWithLinkMetadata {
    ClipboardHistory history;
    std::optional<LinkMetadata> link_metadata;
};

CORVANTA_RECORD_SCHEMA(ClipboardHistory);
CORVANTA_RECORD_SCHEMA(UpdatedHistoryData);

// Write-only: the 35 keys historyId, historyOptions, copiedFromApp, title to
// pinnedOrderNumber, linkMetadata, createdAt, updatedAt, createdDate, updatedDate.
template<>
struct Codec<ClipboardHistoryWithLinkMetadata> {
    static void write(JsonWriter& writer, const ClipboardHistoryWithLinkMetadata& entry);
};
template<>
struct PageType<ClipboardHistoryWithLinkMetadata> {
    static std::string name(PageTypes& types);
};

}
