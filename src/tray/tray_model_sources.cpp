/*
 * Reads the stores afresh on each call, gathers the results in one sources value and hands that to
 * the menu builder.
 */
#include "tray/tray_model_sources.hpp"

#include "services/history/listing.hpp"
#include "services/settings/translations.hpp"

namespace corvanta::tray {

Result<menu::TrayMenuModel> build_program_tray_menu_model(const settings::SettingsReader& settings,
    const translations::Translator& translator, const items_service::Items& items, const history_service::History& history)
{
    menu::TrayMenuSources sources;
    auto collection = items.get_active_collection_with_menu_items();
    // A failed read of the collection travels on inside the sources instead of ending the call
    // here; a failed history read just leaves recent_history as constructed.
    if (collection)
        sources.menu_items = std::move(collection->items);
    else
        sources.menu_items = std::unexpected(collection.error());
    auto recent = history_service::get_recent_clipboard_histories(history.database(), menu::RECENT_HISTORY_LIMIT);
    if (recent)
        sources.recent_history = std::move(*recent);
    sources.settings = settings.current();
    sources.translate = [&translator](std::string_view key) { return translator.translate(key); };
    return menu::build_tray_menu_model(sources);
}

}
