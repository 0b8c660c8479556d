#pragma once
// The tray menu model from the program's data: the active collection's menu,
// the ten newest history entries and the settings snapshot.
#include "menu/tray_menu_model.hpp"

namespace corvanta::tray {

Result<menu::TrayMenuModel> build_program_tray_menu_model(const settings::AppSettings* store);

}
