/*
 * Builds the statements on link_metadata, with one shared helper for reads and one for deletes.
 * The three single-row reads differ just in the column they match, and each returns the whole
 * record. Storing replaces a row outright instead of updating it, so a caller has to pass the
 * complete record.
 */
#include "schema/link_metadata_statements.hpp"

#include "schema/columns.hpp"
#include "schema/history_statements.hpp"
#include "schema/record_columns.hpp"

namespace corvanta::schema {

namespace {

Column link(std::string_view name) { return {link_metadata_table, name}; }

// The column is a bare name that gets qualified here, while the id is bound as a value. The limit
// ends the read at the first match.
Statement first_link_row(std::string_view column, std::string_view id)
{
    Select select;
    select.columns = link_metadata_columns();
    select.source = quote_identifier(link_metadata_table);
    select.where = equals(link(column), value_of(id));
    select.limit = 1;
    return render_select(select);
}

Statement delete_where(const Condition& where) { return render_delete(link_metadata_table, &where); }

}

Statement replace_link_metadata_stmt(const models::LinkMetadata& metadata)
{
    return render_insert("REPLACE", link_metadata_table, present_columns(metadata));
}

Query<models::LinkMetadata> select_link_metadata_by_item_id_stmt(std::string_view item_id) { return first_link_row("item_id", item_id); }

Query<models::LinkMetadata> select_link_metadata_by_history_id_stmt(std::string_view history_id) { return first_link_row("history_id", history_id); }

Query<models::LinkMetadata> select_link_metadata_by_id_stmt(std::string_view metadata_id) { return first_link_row("metadata_id", metadata_id); }

Statement delete_link_metadata_by_item_id_stmt(std::string_view item_id)
{
    return delete_where(equals(link("item_id"), value_of(item_id)));
}

Statement delete_link_metadata_by_history_id_stmt(std::string_view history_id)
{
    return delete_where(equals(link("history_id"), value_of(history_id)));
}

Statement delete_link_metadata_by_history_ids_stmt(std::span<const std::string> history_ids)
{
    return delete_where(in_list(link("history_id"), history_ids));
}

// Removes the rows tied to any history entry; those with a NULL history_id stay.
Statement delete_history_link_metadata_stmt() { return delete_where(is_not_null(link("history_id"))); }

}
