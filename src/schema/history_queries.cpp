#include "schema/history_queries.hpp"

#include <algorithm>
#include <array>

#include "schema/columns.hpp"
#include "schema/history_statements.hpp"

namespace corvanta::schema {

namespace {

Column history(std::string_view name) { return {history_table, name}; }

Condition flag_set(std::string_view column) { return equals(history(column), value_of(true)); }

// ((flag != true) OR (flag IS NULL))
Condition not_kept(std::string_view column)
{
    return either(compare(history(column), "!=", value_of(true)), is_null(history(column)));
}

void add_keep_conditions(Predicate& predicate, KeepFlags keep)
{
    if (keep.pinned)
        predicate.add_and(not_kept("is_pinned"));
    if (keep.starred)
        predicate.add_and(not_kept("is_favorite"));
}

Condition filter_condition(std::string_view filter)
{
    if (filter == "audio")
        return both(flag_set("is_link"), compare(history("value"), "LIKE", value_of("%.mp3")));
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> flags = {{{"starred", "is_favorite"},
        {"pinned", "is_pinned"}, {"text", "is_text"}, {"image", "is_image"}, {"link", "is_link"}, {"code", "is_code"},
        {"video", "is_video"}, {"emoji", "has_emoji"}, {"secret", "is_masked"}}};
    auto found = std::find_if(flags.begin(), flags.end(), [&](const auto& entry) { return entry.first == filter; });
    return flag_set(found->second);
}

void add_filter_conditions(Predicate& predicate, const std::vector<std::string>& filters)
{
    auto has = [&](std::string_view name) { return std::find(filters.begin(), filters.end(), name) != filters.end(); };
    // With starred or pinned every kind must hold; otherwise the kinds are
    // alternatives, except audio, which always narrows.
    bool all_must_hold = has("starred") || has("pinned");
    for (std::string_view name : {"starred", "pinned"}) {
        if (has(name))
            predicate.add_and(filter_condition(name));
    }
    for (std::string_view name : {"text", "image", "link", "audio", "code", "video", "emoji", "secret"}) {
        if (!has(name))
            continue;
        if (all_must_hold || name == "audio")
            predicate.add_and(filter_condition(name));
        else
            predicate.add_or(filter_condition(name));
    }
}

const std::string text_index_table = "clipboard_history_text";

// Everything the search asks of a row, without the index.
std::optional<Condition> search_condition(const HistorySearch& search)
{
    Predicate predicate;
    add_filter_conditions(predicate, search.filters);
    if (!search.query.empty())
        predicate.add_and(compare(history("value"), "LIKE", value_of("%" + search.query + "%")));
    if (!search.languages.empty())
        predicate.add_and(in_list(history("detected_language"), search.languages));
    if (!search.source_apps.empty())
        predicate.add_and(in_list(history("copied_from_app"), search.source_apps));
    return predicate.condition();
}

// Every candidate of the index.
Condition text_index_candidates(const HistorySearch& search)
{
    return { "(" + quote_identifier(history_table) + ".rowid IN (SELECT rowid FROM " + text_index_table + " WHERE "
        + text_index_table + " MATCH ?))", { value_of(text_index_phrase(search.query)) }, true };
}

// The rows found through the index, and those below them that could come
// before them. The date walk compares the date alone: a row value comparison
// costs several times as much per index entry, and the rows of that date it
// adds only go through the search's condition and the sort.
Condition found_rows(const HistorySearch& search)
{
    std::string table = quote_identifier(history_table);
    auto found = in_list(history("rowid"), *search.found_rows);
    if (!search.rows_below || search.found_rows->empty())
        return found;
    auto oldest = in_list({ "oldest", "rowid" }, *search.found_rows);
    // The unary plus keeps the planner on the date index: the row id bound
    // would otherwise read the table from its start.
    Condition below { "(" + table + ".rowid IN (SELECT below.rowid FROM " + table + " AS below WHERE below.updated_date >= (SELECT "
        "oldest.updated_date FROM " + table + " AS oldest WHERE " + oldest.sql + " ORDER BY oldest.updated_date LIMIT 1)"
        " AND +below.rowid < ?))", std::move(oldest.binds), false };
    below.binds.push_back(value_of(std::int64_t { *std::min_element(search.found_rows->begin(), search.found_rows->end()) }));
    return either(std::move(found), std::move(below));
}

Statement select_from_history(std::string columns, const Predicate& predicate)
{
    Select select;
    select.columns = std::move(columns);
    select.source = quote_identifier(history_table);
    select.where = predicate.condition();
    return render_select(select);
}

}

Query<models::ClipboardHistoryWithLinkMetadata> select_history_with_link_metadata_boxed_stmt(const HistorySearch& search)
{
    Predicate predicate;
    // MATCH reads only the index; the index's own LIKE would fetch and test
    // every candidate's text, which the search's condition does anyway.
    if (search.found_rows)
        predicate.add_and(found_rows(search));
    else if (!search.query.empty() && search.through_text_index)
        predicate.add_and(text_index_candidates(search));
    if (auto condition = search_condition(search))
        predicate.add_and(std::move(*condition));
    Select select;
    select.columns = history_with_link_metadata_columns();
    select.source = history_link_metadata_join();
    select.where = predicate.condition();
    // Rows of one date come newest first whichever way the rows were found:
    // the date index lists them so, a sort of candidates would not.
    select.order_by = descending(history("updated_date")) + ", " + quote_identifier(history_table) + ".rowid DESC";
    select.limit = search.limit;
    return render_select(select);
}

Statement select_history_text_candidates_stmt(const HistorySearch& search)
{
    // The join is read in the index's order, which the ORDER BY asks for, so
    // the rows come one by one without a sort.
    SqlWriter writer;
    writer.text("SELECT ").column(history("rowid")).text(", ");
    if (auto condition = search_condition(search))
        writer.condition(*condition);
    else
        writer.text("1");
    writer.text(" FROM " + text_index_table + " CROSS JOIN ").identifier(history_table).text(" ON ").column(history("rowid"))
        .text(" = " + text_index_table + ".rowid WHERE " + text_index_table + " MATCH ").bind(value_of(text_index_phrase(search.query)))
        .text(" ORDER BY " + text_index_table + ".rowid DESC");
    return std::move(writer).finish();
}

std::string text_index_phrase(std::string_view query) { return enclose(query, '"'); }

Condition history_newer_than(std::int64_t cutoff_ms) { return compare(history("updated_at"), ">", value_of(cutoff_ms)); }

Condition history_older_than(std::int64_t cutoff_ms) { return compare(history("updated_at"), "<", value_of(cutoff_ms)); }

Query<HistoryTrimRow> select_history_over_limit_stmt(std::int64_t limit, KeepFlags keep)
{
    Predicate predicate;
    add_keep_conditions(predicate, keep);
    Select select;
    select.columns = history_trim_columns();
    select.source = quote_identifier(history_table);
    select.where = predicate.condition();
    select.order_by = descending(history("updated_date")) + ", " + descending(history("updated_at"));
    select.offset = limit;
    return render_select(select);
}

Query<std::int64_t> select_history_kept_count_stmt(KeepFlags keep)
{
    // The literal 1 lets SQLite use the partial indexes; a kept flag is
    // exactly one that the keep conditions' "!= true" leaves out.
    std::string kept = keep.pinned && keep.starred ? "is_pinned = 1 OR is_favorite = 1" : keep.pinned ? "is_pinned = 1" : "is_favorite = 1";
    return Statement { "SELECT count(*) FROM " + quote_identifier(history_table) + " WHERE " + kept };
}

Condition history_oldest_unkept(std::int64_t rows, KeepFlags keep)
{
    Predicate predicate;
    add_keep_conditions(predicate, keep);
    Select select;
    select.columns = "rowid";
    select.source = quote_identifier(history_table);
    select.where = predicate.condition();
    select.order_by = ascending(history("updated_date")) + ", " + ascending(history("updated_at"));
    select.limit = rows;
    auto inner = render_select(select);
    return { "(" + quote_identifier(history_table) + ".rowid IN (" + inner.sql + "))", std::move(inner.binds), true };
}

Condition history_date_and_keep(Condition date, KeepFlags keep)
{
    Predicate predicate;
    predicate.add_and(std::move(date));
    add_keep_conditions(predicate, keep);
    return *predicate.condition();
}

Condition history_unkept(KeepFlags keep)
{
    Predicate predicate;
    add_keep_conditions(predicate, keep);
    return predicate.condition().value_or(Condition { "1" });
}

Condition history_ids_to_delete()
{
    return { "(" + quote_identifier(history_table) + ".`history_id` IN (SELECT id FROM temp.history_ids_to_delete))", {}, true };
}

Statement insert_history_ids_to_delete_stmt(std::span<const std::string> ids)
{
    Statement statement { "INSERT OR IGNORE INTO temp.history_ids_to_delete (id) VALUES ", {}, false };
    for (std::size_t index = 0; index < ids.size(); ++index) {
        statement.sql += index ? ", (?)" : "(?)";
        statement.binds.push_back(value_of(ids[index]));
    }
    return statement;
}

Query<HistoryTrimRow> select_history_by_date_stmt(Condition date, KeepFlags keep)
{
    Predicate predicate;
    predicate.add_and(std::move(date));
    add_keep_conditions(predicate, keep);
    return select_from_history(history_trim_columns(), predicate);
}

Query<models::ClipboardHistory> select_history_to_clear_stmt(KeepFlags keep)
{
    Predicate predicate;
    add_keep_conditions(predicate, keep);
    return select_from_history(history_columns(), predicate);
}

}
