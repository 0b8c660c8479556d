#pragma once
// The rows of SELECTs that read a few columns of a table rather than a whole
// record: the column order of each statement is the member order here.
#include <cstdint>
#include <optional>
#include <string>

namespace corvanta::schema {

struct HistoryTrimRow {
    std::string history_id;
    std::optional<bool> is_link;
    std::optional<std::string> image_path_full_res;
};

struct ItemPinState {
    std::string item_id;
    std::optional<bool> is_pinned;
    std::optional<std::int32_t> pinned_order_number;
};

struct ItemImageInfo {
    std::optional<bool> is_image;
    std::optional<std::string> image_path_full_res;
};

struct MenuEntryPosition {
    std::optional<std::string> parent_id;
    std::int32_t order_number = 0;
};

}
