/*
 * Prepares a database for the item tests on top of the history fixture and gives them short ways
 * to fill and inspect it. Tests build a row with item, store it with insert_item, place it in a
 * collection and read the result back through item_row or menu_place. fail_on plants a trigger
 * that makes a chosen statement fail until TearDown removes it.
 */
#include "unit/items/items_fixture.hpp"

#include "db/pool.hpp"

namespace corvanta::testing {

void ItemsDatabase::SetUp()
{
    HistoryDatabase::SetUp();
    exec("DELETE FROM collections; DELETE FROM tabs; DELETE FROM collection_clips; DELETE FROM collection_menu;");
}

void ItemsDatabase::TearDown()
{
    // Must run while the base fixture still has its database; IF EXISTS covers tests that never
    // planted the trigger.
    exec("DROP TRIGGER IF EXISTS injected_failure;");
    HistoryDatabase::TearDown();
}

schema::Item ItemsDatabase::item(const std::string& id, const std::string& name)
{
    schema::Item row;
    row.item_id = id;
    row.name = name.empty() ? "item " + id : name;
    row.is_active = true;
    row.layout_split = 1;
    row.created_at = row.updated_at = now_ms();
    row.created_date = row.updated_date = history_service::to_date_time(now_ms());
    return row;
}

void ItemsDatabase::insert_item(const schema::Item& row)
{
    auto connection = database().connection().value();
    auto inserted = db::execute(*connection, schema::insert_item_stmt(row));
    // A failed assertion leaves this helper only; the calling test carries on.
    ASSERT_TRUE(inserted) << inserted.error().message;
}

std::optional<schema::Item> ItemsDatabase::item_row(const std::string& id)
{
    auto connection = database().connection().value();
    auto row = db::load_first(*connection, schema::select_item_by_id_stmt(id));
    // A missing row and a failed query both come back as nullopt.
    return row ? std::optional(std::move(*row)) : std::nullopt;
}

void ItemsDatabase::place_menu(const std::string& collection, const std::string& id, std::optional<std::string> parent, int order)
{
    auto connection = database().connection().value();
    ASSERT_TRUE(db::execute(*connection, schema::insert_collection_menu_stmt({ collection, id, std::move(parent), order })));
}

void ItemsDatabase::place_clip(const std::string& collection, const std::string& id, const std::string& tab,
    std::optional<std::string> parent, int order)
{
    auto connection = database().connection().value();
    ASSERT_TRUE(db::execute(*connection, schema::insert_collection_clip_stmt({ collection, id, tab, std::move(parent), order })));
}

std::string ItemsDatabase::menu_place(const std::string& collection, const std::string& id)
{
    auto connection = database().connection().value();
    auto place = db::load_first(*connection, schema::select_menu_entry_position_stmt(collection, id));
    if (!place)
        return "none";
    // Gives "- 0" for a top-level entry in first place and "menu1 2" for one at position 2 under
    // menu1.
    return place->parent_id.value_or("-") + " " + std::to_string(place->order_number);
}

void ItemsDatabase::fail_on(const std::string& operation, const std::string& table, const std::string& condition)
{
    // The trigger's name is fixed, so a test can have one at a time. ABORT undoes the failing
    // statement, and 'injected' is the text that turns up in the error.
    exec("CREATE TRIGGER injected_failure BEFORE " + operation + " ON " + table + " WHEN " + condition
        + " BEGIN SELECT RAISE(ABORT, 'injected'); END;");
}

}
