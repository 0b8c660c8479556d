#pragma once
// Collections and their tabs, the payloads that create and change them, and
// the two placement rows.
#include <cstdint>
#include <optional>
#include <string>

#include "models/date_time.hpp"
#include "models/field_table.hpp"

namespace corvanta::models {

// A row of `collections`; only written.
struct Collection {
    std::string collection_id;
    std::string title;
    std::optional<std::string> description;
    bool is_default = false;
    bool is_enabled = false;
    bool is_selected = false;
    std::int64_t created_at = 0;
    std::int64_t updated_at = 0;
    DateTime created_date;
    DateTime updated_date;
};

// Creates a collection; only read.
struct CreateCollection {
    std::string title;
    bool is_selected = false;
    std::optional<std::string> description;
};

// Changes a collection; absent or null fields leave their columns alone.
struct UpdatedCollectionData {
    std::optional<std::string> collection_id;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<bool> is_enabled;
};

// A row of `tabs`; only written.
struct Tab {
    std::string tab_id;
    std::string collection_id;
    std::string tab_name;
    bool tab_is_active = false;
    bool tab_is_hidden = false;
    std::int32_t tab_order_number = 0;
    std::optional<std::string> tab_color;
    std::optional<std::string> tab_layout;
    std::int32_t tab_layout_split = 0;
    bool tab_is_protected = false;
};

// Creates a tab; only read.
struct CreateTab {
    std::string tab_name;
    std::int32_t tab_order_number = 0;
    std::string collection_id;
    std::optional<std::string> tab_color;
};

// Changes a tab, alone or as an element of a list.
struct UpdatedTabData {
    std::optional<std::string> tab_id;
    std::optional<std::string> tab_name;
    std::optional<std::int32_t> tab_order_number;
    std::optional<std::string> collection_id;
    std::optional<bool> tab_is_active;
    std::optional<bool> tab_is_hidden;
    std::optional<std::string> tab_color;
    std::optional<std::string> tab_layout;
    std::optional<std::int32_t> tab_layout_split;
    std::optional<bool> tab_is_protected;
};

// A row of `collection_menu`: one item in a collection's menu tree.
struct CollectionMenu {
    std::string collection_id;
    std::string item_id;
    std::optional<std::string> parent_id;
    std::int32_t order_number = 0;
};

// A row of `collection_clips`: one item placed on a tab.
struct CollectionClip {
    std::string collection_id;
    std::string item_id;
    std::string tab_id;
    std::optional<std::string> parent_id;
    std::int32_t order_number = 0;
};

CORVANTA_RECORD_SCHEMA(Collection);
CORVANTA_RECORD_SCHEMA(CreateCollection);
CORVANTA_RECORD_SCHEMA(UpdatedCollectionData);
CORVANTA_RECORD_SCHEMA(Tab);
CORVANTA_RECORD_SCHEMA(CreateTab);
CORVANTA_RECORD_SCHEMA(UpdatedTabData);
CORVANTA_RECORD_SCHEMA(CollectionMenu);
CORVANTA_RECORD_SCHEMA(CollectionClip);

}
