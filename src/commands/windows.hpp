#pragma once
// What the window commands need of the windows. The shell implements it
// (src/main/shell_app.cpp); without windows (tools, tests) the commands
// answer that they are not available.
#include "support/result.hpp"

#include <optional>
#include <string>

namespace corvanta::commands {

class Windows {
public:
    virtual ~Windows() = default;

    // Synchronous, on the main thread: the JSON text of {permissionstrusted,
    // constants, settings}.
    virtual Result<std::string> app_ready(const std::string& calling_label) = 0;
    // Asynchronous: called on a worker.
    virtual Status show_window(const std::string& calling_label, const std::optional<std::string>& label) = 0;
    virtual Status hide_window(const std::string& calling_label) = 0;
};

}
