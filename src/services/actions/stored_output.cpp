#include "services/actions/stored_output.hpp"

#include "events/events.hpp"
#include "services/items/store.hpp"

namespace corvanta::actions {

void save_item_command_output(const history_service::Clock& clock, const EmitEvent& emit, const std::string& item_id, const std::string& output)
{
    models::UpdatedItemData data;
    data.command_request_output = output;
    // The store stamps the run time; an unknown id changes nothing.
    (void)items_service::update_item_by_id(clock, item_id, data);
    if (emit)
        emit(std::string(events::clips_update), std::string(events::clips_update_payload));
}

}
