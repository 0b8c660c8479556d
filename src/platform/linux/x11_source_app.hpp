#pragma once
// The application behind a window: its process through the X-Resource
// extension (else _NET_WM_PID), the executable through /proc, and its name
// from the matching desktop entry, else WM_CLASS, else the executable's stem.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/clipboard.hpp"
#include "platform/linux/x11_clipboard_xlib.hpp"
#include "platform/linux/x11_source_app_desktop.hpp"

namespace corvanta::platform::x11 {

enum class AppRole {
    Owner,       // owns the clipboard: our own process and the web view's helpers give no name
    Foreground,  // has the focus: our own windows are "Corvanta"
};

struct AppFacts {
    std::optional<int> pid;
    std::optional<std::filesystem::path> executable;
    std::optional<std::string> wm_class;
};

std::optional<std::string> app_name(const AppFacts& facts, AppRole role, DesktopEntryIndex& desktop, int own_pid);

// /proc/<pid>/exe, without the " (deleted)" mark of a replaced binary.
std::optional<std::filesystem::path> process_executable(int pid);
bool is_web_view_helper(const std::filesystem::path& executable);

// Looks windows up on a connection that the caller serialises.
class SourceAppResolver {
public:
    SourceAppResolver(Display* display, const Atoms& atoms, DesktopEntryIndex desktop = DesktopEntryIndex());

    std::optional<std::string> name_of(Window window, AppRole role);
    // _NET_ACTIVE_WINDOW of the root window; None without a window manager that sets it.
    Window active_window();

    AppFacts facts_of(Window window);

private:
    std::optional<int> window_pid(Window window);
    std::optional<std::string> window_class(Window window);

    Display* m_display;
    Atoms m_atoms;
    bool m_has_xres = false;
    DesktopEntryIndex m_desktop;
};

}
