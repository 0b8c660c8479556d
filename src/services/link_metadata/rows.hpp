#pragma once
// The link metadata rows: at most one per history entry and one per item.
// Each function takes one pooled connection of the database for its own
// duration.
#include <optional>
#include <string>

#include "models/link_metadata.hpp"
#include "support/result.hpp"

namespace corvanta::db {
class Database;
}

namespace corvanta::link_metadata {

class LinkRows {
public:
    explicit LinkRows(db::Database& database) : m_database(database) { }

    // Absent when there is no row and on any database error.
    std::optional<models::LinkMetadata> get_link_metadata_by_item_id(const std::string& item_id) const;
    std::optional<models::LinkMetadata> get_link_metadata_by_history_id(const std::string& history_id) const;

    // Replaces any row with the same metadata, history or item id.
    Status insert_link_metadata(const models::LinkMetadata& metadata) const;

    // Errors are ignored.
    void delete_link_metadata_by_item_id(const std::string& item_id) const;
    void delete_link_metadata_by_history_id(const std::string& history_id) const;

    // The command: fails with "History ID or Item ID is required" without
    // either id, else deletes the history entry's row, then the item's.
    Status delete_link_metadata(const std::optional<std::string>& history_id, const std::optional<std::string>& item_id) const;

    // A copy of the row under a new id for the item, without a history id;
    // absent when the row is missing or a database step fails. The source
    // row's connection is given back before the copy is stored.
    std::optional<models::LinkMetadata> copy_link_metadata_to_new_item_id(const std::string& metadata_id, const std::string& item_id) const;

private:
    template<typename Load>
    std::optional<models::LinkMetadata> load_one(Load load) const;
    template<typename Delete>
    void delete_ignoring_errors(Delete remove) const;

    db::Database& m_database;
};

}
