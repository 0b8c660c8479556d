/*
 * Turns settings rows into statements by handing the table's names and a record's values to the
 * shared renderers.
 */
#include "schema/settings_statements.hpp"

#include "schema/columns.hpp"
#include "schema/record_columns.hpp"

namespace corvanta::schema {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::string& settings_columns()
{
    static const std::string list = column_list(settings_table, settings_column_names);
    return list;
}

Query<models::Setting> select_all_settings_stmt()
{
    Select select;
    select.columns = settings_columns();
    select.source = quote_identifier(settings_table);
    return render_select(select);
}

Statement update_setting_stmt(const models::Setting& setting)
{
    // The list has three entries whatever the setting holds, which render_fixed_update relies on;
    // an absent value overwrites the stored one with NULL.
    Assignments set = {{"value_text", value_of(setting.value_text)}, {"value_bool", value_of(setting.value_bool)},
        {"value_int", value_of(setting.value_int)}};
    return render_fixed_update(settings_table, set, equals({settings_table, "name"}, value_of(setting.name)));
}

Statement insert_setting_stmt(const models::Setting& setting)
{
    return render_insert("INSERT", settings_table, present_columns(setting));
}

}
