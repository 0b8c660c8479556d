// Statements built from records: inserts list the present fields, SET lists
// hold the present fields of a payload, and a single-row update always writes
// its identifier with the condition's id.
#include <gtest/gtest.h>

#include "schema/collection_statements.hpp"
#include "schema/history_statements.hpp"
#include "schema/item_changesets.hpp"
#include "schema/link_metadata_statements.hpp"
#include "schema/menu_statements.hpp"
#include "schema/settings_statements.hpp"
#include "models/listed_items.hpp"
#include "statement_expectations.hpp"

namespace corvanta::schema {
namespace {

using testing::describe_all;

const Timestamp noon{2024, 3, 5, 12, 0, 0, 0};

// The binds text is what describe_all makes of the bound values: joined with a comma and a space,
// texts in single quotes, booleans as 1 or 0, null as NULL.
struct Expected {
    Statement statement;
    std::string sql;
    std::string binds;
};

// EXPECT lets the later rows run after a mismatch. The SQL is printed with a binds mismatch
// because the binds alone would not tell which row failed.
void expect_all(const std::vector<Expected>& cases)
{
    for (const auto& test : cases) {
        EXPECT_EQ(test.statement.sql, test.sql);
        EXPECT_EQ(describe_all(test.statement.binds), test.binds) << test.sql;
    }
}

TEST(RecordStatements, InsertsNameOnlyThePresentFields)
{
    // An empty text counts as present, so link_title is listed and bound as ''. Optional fields
    // left unset are missing from both the column list and the placeholders.
    models::LinkMetadata link{.metadata_id = "m", .item_id = "i", .link_title = ""};
    models::ClipboardHistory history{.history_id = "h", .is_pinned = false, .created_at = 1, .updated_at = 2,
        .created_date = noon, .updated_date = noon};
    // A setting is written as name, text, bool, int. The first case has no text or int and names
    // two columns; the second shows that false is bound as 0, not dropped.
    expect_all({
        {insert_setting_stmt({"isFirstRun", std::nullopt, true, std::nullopt}),
            "INSERT INTO `settings` (`name`, `value_bool`) VALUES (?, ?)", "'isFirstRun', 1"},
        {insert_setting_stmt({"all", "t", false, 3}),
            "INSERT INTO `settings` (`name`, `value_text`, `value_bool`, `value_int`) VALUES (?, ?, ?, ?)", "'all', 't', 0, 3"},
        {replace_link_metadata_stmt(link), "REPLACE INTO `link_metadata` (`metadata_id`, `item_id`, `link_title`) VALUES (?, ?, ?)",
            "'m', 'i', ''"},
        {insert_clipboard_history_stmt(history),
            "INSERT INTO `clipboard_history` (`history_id`, `is_pinned`, `created_at`, `updated_at`, `created_date`, `updated_date`) "
            "VALUES (?, ?, ?, ?, ?, ?)", "'h', 0, 1, 2, '2024-03-05 12:00:00', '2024-03-05 12:00:00'"},
        {insert_collection_menu_stmt({"c", "i", std::nullopt, 4}),
            "INSERT INTO `collection_menu` (`collection_id`, `item_id`, `order_number`) VALUES (?, ?, ?)", "'c', 'i', 4"},
    });
}

TEST(RecordStatements, ItemInsertPutsProtectedBeforePinned)
{
    Item item;
    item.item_id = "i";
    item.name = "n";
    item.layout_split = 1;
    item.created_date = item.updated_date = noon;
    auto minimal = insert_item_stmt(item);
    EXPECT_EQ(minimal.sql, "INSERT INTO `items` (`item_id`, `name`, `is_active`, `is_disabled`, `is_deleted`, `is_folder`, "
                           "`is_separator`, `is_board`, `is_menu`, `is_clip`, `layout_split`, `created_at`, `updated_at`, "
                           "`created_date`, `updated_date`) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    item.is_pinned = false;
    item.is_favorite = false;
    item.is_protected = true;
    item.is_file = false;
    auto flags = insert_item_stmt(item);
    EXPECT_NE(flags.sql.find("`is_file`, `is_protected`, `is_pinned`, `is_favorite`, `is_active`"), std::string::npos) << flags.sql;
    // is_protected is the only flag set to true, so the single 1 shows that the binds follow the
    // column order: item_id, name, is_file 0, is_protected 1, is_pinned 0, is_favorite 0,
    // is_active 0.
    EXPECT_TRUE(describe_all(flags.binds).starts_with("'i', 'n', 0, 1, 0, 0, 0")) << describe_all(flags.binds);
}

TEST(RecordStatements, SingleRowUpdatesWriteTheirIdentifierFromTheCondition)
{
    // The payload carries an identifier that differs from the condition's, renamed against h1. The
    // id is bound first in SET and last in WHERE, both times as h1, so the payload cannot rename
    // the row.
    models::UpdatedHistoryData history{.history_id = "renamed", .title = "T", .pinned_order_number = 2};
    models::UpdatedItemData color{.item_id = "other", .color = "red"};
    models::UpdatedTabData tab{.tab_name = "N", .tab_layout_split = 3};
    // An empty history payload still builds, because the identifier alone fills the SET list.
    // Settings differ: the name appears only in WHERE, and the absent text and int are written as
    // NULL, so the three values are replaced together.
    expect_all({
        {update_clipboard_history_by_id_stmt(history, "h1").value(),
            "UPDATE `clipboard_history` SET `history_id` = ?, `title` = ?, `pinned_order_number` = ? "
            "WHERE (`clipboard_history`.`history_id` = ?)", "'h1', 'T', 2, 'h1'"},
        {update_clipboard_history_by_id_stmt({}, "h1").value(),
            "UPDATE `clipboard_history` SET `history_id` = ? WHERE (`clipboard_history`.`history_id` = ?)", "'h1', 'h1'"},
        {update_item_by_id_plain_stmt(color, "i1"), "UPDATE `items` SET `item_id` = ?, `color` = ? WHERE (`items`.`item_id` = ?)",
            "'i1', 'red', 'i1'"},
        {update_tab_stmt(tab, "t1"), "UPDATE `tabs` SET `tab_id` = ?, `tab_name` = ?, `tab_layout_split` = ? WHERE (`tabs`.`tab_id` = ?)",
            "'t1', 'N', 3, 't1'"},
        {update_collection_stmt({.is_enabled = false}, "c1"),
            "UPDATE `collections` SET `collection_id` = ?, `is_enabled` = ? WHERE (`collections`.`collection_id` = ?)", "'c1', 0, 'c1'"},
        {update_setting_stmt({"x", std::nullopt, true, std::nullopt}),
            "UPDATE `settings` SET `value_text` = ?, `value_bool` = ?, `value_int` = ? WHERE (`settings`.`name` = ?)", "NULL, 1, NULL, 'x'"},
    });
}

TEST(RecordStatements, IdListUpdatesNeverWriteTheIdentifier)
{
    std::vector<std::string> ids = {"a", "b"};
    // The list form drops history_id, since one identifier cannot belong to several rows. Nothing
    // else is present, so the SET list is empty and an error comes back instead of a statement.
    auto refused = update_clipboard_history_by_ids_stmt({.history_id = "x"}, ids);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "There are no changes to save. This query cannot be built");
    EXPECT_EQ(update_clipboard_history_by_ids_stmt({.is_favorite = true}, ids)->sql,
        "UPDATE `clipboard_history` SET `is_favorite` = ? WHERE (`clipboard_history`.`history_id` IN (?, ?))");
    // A payload with only the identifier is accepted for items, as the two update times are
    // written anyway and keep the SET list from being empty.
    expect_all({{update_items_by_ids_stmt({.item_id = "x"}, 9, noon, ids),
        "UPDATE `items` SET `updated_at` = ?, `updated_date` = ? WHERE (`items`.`item_id` IN (?, ?))",
        "9, '2024-03-05 12:00:00', 'a', 'b'"}});
}

TEST(RecordStatements, ItemUpdateFormsFollowThePresentFields)
{
    struct Case {
        models::UpdatedItemData data;
        ItemUpdateForm form;
    };
    // Some fields outrank others: is_command gives Flags even beside command_request_output, and
    // that output gives Run even beside name. Presence decides, not value, so is_image = false
    // still gives Touch. A color alone stays Plain.
    std::vector<Case> cases = {
        {{.item_id = "i", .color = "red"}, ItemUpdateForm::Plain},
        {{.item_id = "i", .name = "n"}, ItemUpdateForm::Touch},
        {{.item_id = "i", .is_image = false}, ItemUpdateForm::Touch},
        {{.item_id = "i", .name = "n", .command_request_output = "out"}, ItemUpdateForm::Run},
        {{.item_id = "i", .is_command = true, .command_request_output = "out"}, ItemUpdateForm::Flags},
    };
    for (const auto& [data, form] : cases)
        EXPECT_EQ(item_update_form(data), form);

    models::UpdatedItemData run{.item_id = "i", .command_request_output = "out", .command_request_last_run_at = 1};
    // The run form assigns command_request_last_run_at twice, 1 from the payload and then 9 from
    // the argument. SQLite keeps the rightmost assignment, so 9 is stored. The flags form binds
    // NULL for an output and last run that the payload lacks, which clears them.
    expect_all({
        {update_item_by_id_stmt({.name = "n"}, 9, noon, "i1"),
            "UPDATE `items` SET `item_id` = ?, `name` = ?, `updated_at` = ?, `updated_date` = ? WHERE (`items`.`item_id` = ?)",
            "'i1', 'n', 9, '2024-03-05 12:00:00', 'i1'"},
        {update_item_by_id_run_stmt(run, 9, "i1"),
            "UPDATE `items` SET `item_id` = ?, `command_request_output` = ?, `command_request_last_run_at` = ?, "
            "`command_request_last_run_at` = ? WHERE (`items`.`item_id` = ?)", "'i1', 'out', 1, 9, 'i1'"},
        {update_item_by_id_flags_stmt({.is_command = true}, "i1"),
            "UPDATE `items` SET `item_id` = ?, `is_command` = ?, `command_request_output` = ?, `command_request_last_run_at` = ? "
            "WHERE (`items`.`item_id` = ?)", "'i1', 1, NULL, NULL, 'i1'"},
    });
}

// The select lists of the two joined item rows and the records they fill
// must agree column for column.
template<typename Record>
std::vector<std::string> record_columns(std::size_t count)
{
    std::vector<std::string> columns;
    for (const auto& field : models::schema_of<Record>().fields)
        columns.emplace_back(field.column);
    // Keeps the leading count columns of the record. A record with fewer fields would be padded
    // with empty names, which cannot match real column names.
    columns.resize(count);
    return columns;
}

template<std::size_t Size>
std::vector<std::string> table_columns(const std::array<std::string_view, Size>& names)
{
    return {names.begin(), names.end()};
}

TEST(ItemColumnTable, MatchesTheListedItemRecords)
{
    // Vector equality covers length as well as order, so the name tables must hold exactly 59 and
    // 50 entries, and a column moved on one side alone fails here.
    EXPECT_EQ(table_columns(clip_item_column_names), record_columns<models::CollectionClipItem>(59));
    EXPECT_EQ(table_columns(menu_item_column_names), record_columns<models::CollectionMenuItem>(50));
    EXPECT_EQ(item_insert_column_order[24], "is_protected");
    EXPECT_EQ(item_column_names[60], "item_options");
}

}
}
