#pragma once
// The last output of a command, request or scraping clip, kept on the item so
// the pages can show the last run.
#include <functional>
#include <string>

#include "services/history/clock.hpp"

namespace corvanta::actions {

using EmitEvent = std::function<void(const std::string& event, const std::string& payload_json)>;

// Stores the output (a failed run as "[Err]" and its error) with the time of
// the run, then tells every page; neither step reports a failure.
void save_item_command_output(const history_service::Clock& clock, const EmitEvent& emit, const std::string& item_id, const std::string& output);

}
