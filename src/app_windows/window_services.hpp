#pragma once
// What the windows need of the rest of the program, installed by the start-up
// code; every member may be empty (tools and tests), and then counts as
// "nothing there": settings read as absent, writes and hooks do nothing.
#include "support/result.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta::app_windows {

struct WindowServices {
    std::function<std::optional<bool>(std::string_view name)> read_bool;
    std::function<std::optional<std::string>(std::string_view name)> read_text;
    // Writes one setting row (boolean or text); the error is the store's text.
    std::function<Status(const std::string& name, std::optional<bool> value_bool, std::optional<std::string> value_text)> write_setting;
    std::function<void()> rebuild_tray;
    // Copies a history entry and pastes it into the focused application.
    std::function<void(const std::string& history_id)> paste_history_item;
    std::function<std::string()> quick_paste_title;
};

}
