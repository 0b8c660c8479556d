/*
 * Finds a display name for the application behind an X window. A window id is first turned into
 * facts (process id, executable, WM_CLASS), and a fixed chain of choices, which makes no X call
 * itself, then picks a name from them. A missing fact is not an error: it leaves the choice to the
 * next source, down to no name. The resolver keeps the display pointer and does not close it, so
 * the connection has to outlive the resolver.
 */
#include "platform/linux/x11_source_app.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <unistd.h>

namespace corvanta::platform::x11 {

namespace {

constexpr std::string_view own_foreground_name = "Corvanta";
// The web view's helper processes; a copy they make belongs to the page, not to them.
constexpr std::array<std::string_view, 3> web_view_helpers{"WebKitWebProcess", "WebKitNetworkProcess",
                                                           "WebKitGPUProcess"};

// The four-iterator form of std::equal also compares the lengths, so a name that merely begins
// like a helper's does not match.
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}

// The first source that yields something wins. With the executable /opt/foo/foo.bin, no matching
// entry and no WM_CLASS, the answer is the stem "foo".
std::optional<std::string> app_name(const AppFacts& facts, AppRole role, DesktopEntryIndex& desktop, int own_pid)
{
    if (facts.pid && *facts.pid == own_pid) {
        if (role == AppRole::Foreground)
            return std::string(own_foreground_name);
        return std::nullopt;
    }
    // Has to come before the lookups, which would otherwise fall through to a name such as the
    // stem "WebKitWebProcess".
    if (role == AppRole::Owner && facts.executable && is_web_view_helper(*facts.executable))
        return std::nullopt;
    // The index gives no name for an unknown executable, and also none when several entries name
    // it differently; WM_CLASS then decides.
    if (facts.executable)
        if (auto name = desktop.name_for_executable(*facts.executable))
            return name;
    if (facts.wm_class && !facts.wm_class->empty()) {
        if (auto name = desktop.name_for_wm_class(*facts.wm_class))
            return name;
        return facts.wm_class;
    }
    if (facts.executable && !facts.executable->stem().empty())
        return facts.executable->stem().string();
    return std::nullopt;
}

std::optional<std::filesystem::path> process_executable(int pid)
{
    std::error_code error;
    // The link may be unreadable, for instance once the process has ended; the error code turns
    // that into no value instead of an exception.
    auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    if (error || target.empty())
        return std::nullopt;
    std::string text = target.string();
    constexpr std::string_view deleted = " (deleted)";
    if (text.ends_with(deleted))
        text.resize(text.size() - deleted.size());
    return std::filesystem::path(text);
}

bool is_web_view_helper(const std::filesystem::path& executable)
{
    std::string name = executable.filename().string();
    return std::any_of(web_view_helpers.begin(), web_view_helpers.end(),
                       [&](std::string_view helper) { return equal_ignoring_ascii_case(name, helper); });
}

SourceAppResolver::SourceAppResolver(Display* display, const Atoms& atoms, DesktopEntryIndex desktop)
    : m_display(display), m_atoms(atoms), m_desktop(std::move(desktop))
{
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    // Client ids can be queried from version 1.2 of the protocol on: 1.1 is refused, 1.2 and 2.0
    // are accepted.
    m_has_xres = XResQueryExtension(display, &event_base, &error_base) &&
                 XResQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 2));
}

std::optional<std::string> SourceAppResolver::name_of(Window window, AppRole role)
{
    if (window == None)
        return std::nullopt;
    return app_name(facts_of(window), role, m_desktop, static_cast<int>(getpid()));
}

AppFacts SourceAppResolver::facts_of(Window window)
{
    AppFacts facts;
    facts.pid = window_pid(window);
    if (facts.pid)
        facts.executable = process_executable(*facts.pid);
    facts.wm_class = window_class(window);
    return facts;
}

// The X-Resource extension knows the process of the client that created the
// window even when the window carries no _NET_WM_PID (owners often use hidden ones).
std::optional<int> SourceAppResolver::window_pid(Window window)
{
    if (m_has_xres) {
        XResClientIdSpec client_spec{window, XRES_CLIENT_ID_PID_MASK};
        long count = 0;
        XResClientIdValue* values = nullptr;
        std::optional<int> pid;
        if (XResQueryClientIds(m_display, 1, &client_spec, &count, &values) == Success) {
            // Stops at the first positive pid, since an entry of another id type yields -1.
            for (long i = 0; i < count && !pid; ++i)
                if (pid_t value = XResGetClientPid(&values[i]); value > 0)
                    pid = static_cast<int>(value);
            XResClientIdsDestroy(count, values);
        }
        if (pid)
            return pid;
    }
    // The result has two layers, both tested before the items are read; a property of another
    // format or a value of 0 or less counts as no pid.
    auto property = read_property(m_display, window, m_atoms.net_wm_pid, false, 64);
    if (property && *property && (*property)->format == 32 && !(*property)->items.empty() &&
        (*property)->items.front() > 0)
        return static_cast<int>((*property)->items.front());
    return std::nullopt;
}

std::optional<std::string> SourceAppResolver::window_class(Window window)
{
    XClassHint hint{};
    if (!XGetClassHint(m_display, window, &hint))
        return std::nullopt;
    std::optional<std::string> result;
    // The class is copied into a std::string here because Xlib's buffers are freed below. An empty
    // class counts as none.
    if (hint.res_class && *hint.res_class)
        result = hint.res_class;
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return result;
}

Window SourceAppResolver::active_window()
{
    auto property = read_property(m_display, DefaultRootWindow(m_display), m_atoms.net_active_window, false, 64);
    if (!property || !*property || (*property)->format != 32 || (*property)->items.empty())
        return None;
    // This can itself be None, which name_of answers with no name.
    return static_cast<Window>((*property)->items.front());
}

}
