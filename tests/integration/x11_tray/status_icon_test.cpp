// The XEmbed tray: without a notifier watcher the icon is a status icon; made
// before any tray host runs, it embeds in trayer once that starts, and clicks
// xdotool makes on it arrive as presses, releases and double clicks; a right
// click opens its menu, which the program can close.
#include "integration/x11_clipboard/x11_test_env.hpp"
#include "tray_desktop.hpp"

#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool, Status) clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Status

namespace corvanta::tray_icon {
namespace {

using testing::loop_until;

// The window trayer embedded for us: the only grandchild of its panel.
struct Embedded {
    int x = 0, y = 0, width = 0, height = 0;
};

std::optional<Embedded> embedded_icon(Display* display)
{
    std::optional<Embedded> found;
    Window root = DefaultRootWindow(display), parent = 0, *panels = nullptr;
    unsigned count = 0;
    XQueryTree(display, root, &root, &parent, &panels, &count);
    for (unsigned i = 0; i < count && !found; ++i) {
        XClassHint hint {};
        char* name = nullptr;
        bool panel = XFetchName(display, panels[i], &name) && std::string(name) == "panel" && XGetClassHint(display, panels[i], &hint)
            && std::string(hint.res_class) == "trayer";
        XFree(name);
        XFree(hint.res_name);
        XFree(hint.res_class);
        Window* sockets = nullptr;
        unsigned socket_count = 0;
        if (panel && XQueryTree(display, panels[i], &root, &parent, &sockets, &socket_count) && socket_count > 0) {
            Window* plugs = nullptr;
            unsigned plug_count = 0;
            for (unsigned s = 0; s < socket_count && !found; ++s)
                if (XQueryTree(display, sockets[s], &root, &parent, &plugs, &plug_count) && plug_count > 0) {
                    XWindowAttributes attributes {};
                    Window child = 0;
                    Embedded where;
                    XGetWindowAttributes(display, plugs[0], &attributes);
                    XTranslateCoordinates(display, plugs[0], root, 0, 0, &where.x, &where.y, &child);
                    where.width = attributes.width;
                    where.height = attributes.height;
                    if (attributes.map_state == IsViewable)
                        found = where;
                    XFree(plugs);
                }
            XFree(sockets);
        }
    }
    XFree(panels);
    return found;
}

class StatusIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testing::tray_display().empty() || !testing::program_available("trayer") || !testing::program_available("xdotool"))
            GTEST_SKIP() << "Xvfb, GTK, trayer or xdotool is not available";
        m_display = XOpenDisplay(testing::tray_display().c_str());
        ASSERT_NE(m_display, nullptr);
    }

    void TearDown() override
    {
        if (m_trayer > 0)
            testing::stop_process(m_trayer);
        if (m_display)
            XCloseDisplay(m_display);
    }

    void xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> command { "xdotool" };
        command.insert(command.end(), arguments.begin(), arguments.end());
        ASSERT_EQ(testing::run_on_display(testing::tray_display(), command).exit_code, 0);
    }

    Display* m_display = nullptr;
    pid_t m_trayer = -1;
    testing::TrayRecorder m_recorder;
};

TEST_F(StatusIconTest, ItWaitsForTrayerThenTakesClicksAndOpensItsMenu)
{
    auto attributes = m_recorder.attributes({ { MenuEntry::Kind::Item, "quit", "Quit", true, {} } });
    auto icon = make_desktop_tray_icon(std::move(attributes)); // no watcher on the bus: XEmbed
    ASSERT_NE(icon, nullptr);
    loop_until([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(embedded_icon(m_display)); // no tray host yet, and no failure either

    m_trayer = testing::spawn_on_display(testing::tray_display(),
        { "trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "100", "--height", "32" });
    ASSERT_GT(m_trayer, 0);
    std::optional<Embedded> where;
    ASSERT_TRUE(loop_until([&] { return (where = embedded_icon(m_display)).has_value(); }, std::chrono::seconds(10)))
        << "the icon was not embedded";

    std::string x = std::to_string(where->x + where->width / 2), y = std::to_string(where->y + where->height / 2);
    xdotool({ "mousemove", x, y, "click", "1" });
    ASSERT_TRUE(loop_until([&] { return m_recorder.events.size() == 2; }));
    loop_until([] { return false; }, std::chrono::milliseconds(600)); // past the double-click time
    xdotool({ "click", "--repeat", "2", "--delay", "80", "1" });
    ASSERT_TRUE(loop_until([&] { return m_recorder.events.size() == 7; }));
    EXPECT_EQ(m_recorder.clicks(), (std::vector<std::string> { "left down", "left up", "left down", "left up", "left down",
                                       "left double", "left up" }));
    // With left-click toggling on, the single click and the double click toggle once each.
    ToggleClicks clicks;
    int toggles = 0;
    for (const auto& event : m_recorder.events)
        toggles += clicks.toggles(event, { .left_click = true, .double_click = true }) ? 1 : 0;
    EXPECT_EQ(toggles, 2);
    const auto& first = m_recorder.events[0];
    EXPECT_EQ(first.id, "app-tray");
    EXPECT_NEAR(first.x, where->x + where->width / 2, 1);
    EXPECT_GT(first.rect.width, 0u);

    EXPECT_FALSE(icon->menu_open()); // no menu on a left click here
    xdotool({ "click", "3" });
    EXPECT_TRUE(loop_until([&] { return icon->menu_open(); }));
    icon->close_menu();
    EXPECT_TRUE(loop_until([&] { return !icon->menu_open(); }));
}

}
}
