#pragma once
// The small windows the pages open themselves so that the user can drag a
// file, folder or image from the desktop onto them: "drop-path" and
// "drop-image". The files dropped there reach the pages as an event.
#include "events/events.hpp"
#include "platform/webview.hpp"

#include <nlohmann/json.hpp>

namespace corvanta::app_windows {

class Shell;

inline constexpr std::string_view file_drop_event = events::file_drop;
inline constexpr std::string_view close_requested_event = events::close_requested;

bool is_drop_zone(std::string_view label);

// Reads the page's window options (the value of its "options" key): a
// drop-zone label, its own page (a language code may follow as the query), a
// size, flags.
Result<platform::WindowOptions> drop_zone_options(const nlohmann::json& given, std::string_view origin);

// Builds the window (through the window-state ready hook) and places it.
Status create_drop_zone(Shell& shell, const nlohmann::json& given);

// {paths, label} for the absolute paths dropped; none when no path is left.
std::optional<nlohmann::json> file_drop_payload(const std::string& label, const std::vector<std::string>& paths);

}
