#pragma once
// Statements on settings: read all rows, update one setting (all three value
// columns, absent values as NULL), insert one (only the present values).
#include "models/setting.hpp"
#include "schema/select.hpp"

namespace corvanta::schema {

const std::string& settings_columns();

Query<models::Setting> select_all_settings_stmt();
Statement update_setting_stmt(const models::Setting& setting);
Statement insert_setting_stmt(const models::Setting& setting);

}
