#pragma once
// What the window commands, the tray and the hotkeys need of the windows. The
// shell implements it (src/main/shell_app.cpp); without windows (tools,
// tests) the commands answer that they are not available.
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
    // The rest may wait for the main thread: call them from a worker.
    virtual Status show_window(const std::string& calling_label, const std::optional<std::string>& label) = 0;
    virtual Status hide_window(const std::string& calling_label) = 0;
    // With `check_foreground` (hotkey, command), shown windows behind another
    // application come forward instead of hiding; the tray passes false.
    virtual Status toggle_windows(bool check_foreground) = 0;
    // Both answer without change when there is nothing to do.
    virtual Status split_windows() = 0;
    virtual Status join_windows() = 0;
    // Saves the open windows and their geometry, then ends the program with 0.
    virtual void quit_app() = 0;

    // Opens the quick-paste window beside the pointer, or closes it.
    virtual Status open_quickpaste_window(const std::string& title) = 0;
    // Hides the quick-paste window, pastes the history entry, closes the window.
    virtual Status quickpaste_hide_paste_close(const std::string& history_id) = 0;
    virtual void quickpaste_page_started() = 0;
    virtual bool is_quickpaste_open() = 0;
};

}
