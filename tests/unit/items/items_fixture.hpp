#pragma once
// The history test database with every item table emptied before each test,
// helpers that place items, read rows back and make a statement fail on
// purpose (a trigger that aborts it), so multi-statement work can be checked
// for all-or-nothing behaviour.
#include "db/row_cursor.hpp"
#include "schema/collection_statements.hpp"
#include "schema/item_changesets.hpp"
#include "schema/item_statements.hpp"
#include "schema/menu_statements.hpp"
#include "unit/history/history_fixture.hpp"
#include "services/items/items.hpp"

#include <string>


namespace corvanta::testing {

class ItemsDatabase : public HistoryDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    // An item row with only its required fields.
    schema::Item item(const std::string& id, const std::string& name = "");
    void insert_item(const schema::Item& row);
    std::optional<schema::Item> item_row(const std::string& id);
    void place_menu(const std::string& collection, const std::string& id, std::optional<std::string> parent, int order);
    void place_clip(const std::string& collection, const std::string& id, const std::string& tab, std::optional<std::string> parent, int order);
    // (parent or "-", order) of a menu entry, or "none".
    std::string menu_place(const std::string& collection, const std::string& id);
    // The next `operation` ("INSERT", "UPDATE" or "DELETE") on `table` fails
    // with "injected" while `condition` (SQL over NEW/OLD) holds.
    void fail_on(const std::string& operation, const std::string& table, const std::string& condition = "1");

    const items_service::Items items { database(), test_clock() };
};

}
