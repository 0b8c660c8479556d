#pragma once
// Window reactions of update_setting; the windows install them.
#include <functional>
#include <string>

namespace corvanta::settings {

struct SettingReactions {
    std::function<void()> close_quickpaste; // when the app locks
    std::function<void(const std::string&)> setting_written;
};

}
