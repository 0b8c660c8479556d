#pragma once
// What a tray choice or a hotkey does to the windows. The shell implements
// it (src/main/desktop_hotkeys.cpp); the window commands have their own,
// wider interface (commands/windows.hpp).
#include "support/result.hpp"

namespace corvanta::capabilities {

class WindowOperations {
public:
    virtual ~WindowOperations() = default;

    // Shows or hides the program's windows. With `check_foreground` (the
    // hotkey), shown windows behind another application come forward instead
    // of hiding; the tray passes false. Waits for the main thread: call it
    // from a worker.
    virtual Status toggle_windows(bool check_foreground) = 0;
    // Destroys an open quick-paste window, otherwise opens it with its title
    // in the chosen language. Waits for the main thread.
    virtual Status toggle_quick_paste() = 0;
    // Both start their work and return at once.
    virtual void open_windows(bool show_main, bool show_history) = 0;
    virtual void join_windows() = 0;
    // Main thread: saves the open windows, then ends the program.
    virtual void quit() = 0;
};

}
