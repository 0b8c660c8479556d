// The StatusNotifierItem tray against a watcher played by the test on a
// private session bus: it is chosen when a watcher runs, registers (again
// after the watcher restarts), turns quick activates into a double click,
// serves its image, and publishes its menu over dbusmenu.
#include "tray_desktop.hpp"

#include <gtest/gtest.h>

namespace corvanta::tray_icon {
namespace {

using testing::call_and_wait;
using testing::loop_until;

constexpr const char* ITEM = "org.kde.StatusNotifierItem";
constexpr const char* DBUSMENU = "com.canonical.dbusmenu";

Menu sample_menu()
{
    using Kind = MenuEntry::Kind;
    // The underscore in the first label and the disabled nested entry give the layout test
    // something to check. The separator has neither id nor label.
    return {
        { Kind::Item, "open", "Open_Window", true, {} },
        { Kind::Separator, {}, {}, true, {} },
        { Kind::Submenu, {}, "Clips", true, { { Kind::Item, "clip-1", "First clip", false, {} } } },
    };
}

// "label" (or "-" for a separator) of every entry in layout order, with its
// dbusmenu id, and whether each is enabled.
struct Shown {
    std::string label;
    int id = 0;
    bool enabled = true;
};

// Walks a dbusmenu node depth first and adds a parent before its children, so a submenu's entries
// follow it directly. The sample menu comes out as "Open__Window", "-", "Clips", "First clip".
void collect(GVariant* node, std::vector<Shown>& out)
{
    int id = 0;
    GVariant* properties = nullptr;
    GVariant* children = nullptr;
    // The "@" formats hand back new references to the properties and the children, which are
    // released at the end. The node itself stays the caller's.
    g_variant_get(node, "(i@a{sv}@av)", &id, &properties, &children);
    // These defaults stand when a property is missing: dbusmenu leaves out properties that have
    // their default value, so no "enabled" means enabled.
    Shown shown { "", id, true };
    const char* text = nullptr;
    // "&s" borrows the text from the properties, so it is copied into the label before they are
    // released.
    if (g_variant_lookup(properties, "label", "&s", &text))
        shown.label = text;
    if (g_variant_lookup(properties, "type", "&s", &text) && std::string(text) == "separator")
        shown.label = "-";
    gboolean enabled = TRUE;
    if (g_variant_lookup(properties, "enabled", "b", &enabled))
        shown.enabled = enabled;
    // The root has id 0 and only holds the top-level entries, so it is not listed, but its
    // children still are.
    if (id != 0)
        out.push_back(shown);
    for (gsize i = 0; i < g_variant_n_children(children); ++i) {
        GVariant* child = g_variant_get_child_value(children, i);
        // The children are an "av": each one is boxed in a variant and must be unwrapped before
        // the node format above fits it. Box and content are separate references.
        GVariant* inner = g_variant_get_variant(child);
        collect(inner, out);
        g_variant_unref(inner);
        g_variant_unref(child);
    }
    g_variant_unref(properties);
    g_variant_unref(children);
}

class NotifierItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The display comes first because this call also sets DISPLAY and initialises GTK. The
        // watcher must then own its name before a test makes an icon, since a running watcher
        // decides which kind is chosen.
        if (testing::tray_display().empty())
            GTEST_SKIP() << "Xvfb or GTK is not available";
        m_watcher = std::make_unique<testing::TestWatcher>();
        if (!m_watcher->ready())
            GTEST_SKIP() << "no private session bus (run under dbus-run-session)";
    }

    // The icon chosen with the watcher running, once it has registered.
    std::unique_ptr<TrayIcon> registered_icon()
    {
        auto attributes = m_recorder.attributes(sample_menu());
        // Two pixels of eight different bytes, so that a swapped channel or pixel shows in the
        // served image.
        attributes.icon = icon_from_rgba({ 1, 2, 3, 4, 5, 6, 7, 8 }, 2, 1).icon;
        auto icon = make_desktop_tray_icon(std::move(attributes));
        // An ASSERT cannot be used in a function that returns a value, so a missing registration
        // is only recorded here and the list is checked again before its first element is read.
        EXPECT_TRUE(loop_until([&] { return m_watcher->registered.size() == 1; }));
        if (!m_watcher->registered.empty())
            m_name = m_watcher->registered[0];
        return icon;
    }

    // The caller owns the reply. A null one has already failed the test, but it is still returned,
    // so callers must check it before use.
    GVariant* call(const char* path, const char* interface, const char* method, GVariant* parameters)
    {
        std::string error;
        GVariant* reply = call_and_wait(m_watcher->bus(), m_name, path, interface, method, parameters, &error);
        EXPECT_NE(reply, nullptr) << method << ": " << error;
        return reply;
    }

    // Waits for the answer before returning, so consecutive calls reach the icon one after the
    // other.
    void activate(const char* method, int x, int y)
    {
        if (GVariant* reply = call("/StatusNotifierItem", ITEM, method, g_variant_new("(ii)", x, y)))
            g_variant_unref(reply);
    }

    // Stays empty if the menu never answers within the time limit; the callers' size checks then
    // fail.
    std::vector<Shown> layout()
    {
        std::vector<Shown> shown;
        // The menu is exported once the library has its own bus connection.
        loop_until([&] {
            std::string error;
            // Parent 0 with depth -1 asks for the whole tree, and the empty name list asks for all
            // properties. In the reply child 0 is the revision and child 1 the root node.
            GVariant* reply = call_and_wait(m_watcher->bus(), m_name, "/MenuBar", DBUSMENU, "GetLayout",
                g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)), &error);
            if (!reply)
                return false;
            GVariant* root = g_variant_get_child_value(reply, 1);
            // loop_until calls its condition once more after it has come true, so the layout is
            // fetched twice. Without the clear the sample's 4 entries would be listed as 8.
            shown.clear();
            collect(root, shown);
            g_variant_unref(root);
            g_variant_unref(reply);
            return true;
        });
        return shown;
    }

    // Plays the host's side of dbusmenu: entry id, event name, a data value and a timestamp, the
    // last two just zero.
    void menu_event(int id, const char* name)
    {
        if (GVariant* reply = call("/MenuBar", DBUSMENU, "Event", g_variant_new("(isvu)", id, name, g_variant_new_int32(0), 0u)))
            g_variant_unref(reply);
    }

    std::unique_ptr<testing::TestWatcher> m_watcher;
    // The icon's callbacks point into this recorder. It outlives the icon, which is a local of the
    // test body and goes before the fixture's members.
    testing::TrayRecorder m_recorder;
    // The service string the item registered with, used as the bus name for every call to it.
    std::string m_name;
};

TEST_F(NotifierItemTest, QuickActivatesGiveOneDoubleClickAndOtherButtonsPressAndRelease)
{
    auto icon = registered_icon();
    // rfind from position 0 can only match at the start, so this checks the prefix.
    ASSERT_EQ(m_name.rfind("org.kde.StatusNotifierItem-", 0), 0u) << m_name;
    activate("Activate", 40, 7);
    activate("Activate", 40, 7);
    activate("ContextMenu", 41, 8);
    activate("SecondaryActivate", 42, 9);
    // Each of the four calls yields two events. The second Activate starts with "left double"
    // where the first has "left down".
    EXPECT_EQ(m_recorder.clicks(), (std::vector<std::string> { "left down", "left up", "left double", "left up", "right down",
                                       "right up", "middle down", "middle up" }));
    ASSERT_FALSE(m_recorder.events.empty());
    // The double click toggles once with left-click toggling on, and the other buttons not at all.
    ToggleClicks clicks;
    int toggles = 0;
    for (const auto& event : m_recorder.events)
        toggles += clicks.toggles(event, { .left_click = true, .double_click = true }) ? 1 : 0;
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(m_recorder.events[0].id, "app-tray");
    EXPECT_EQ(m_recorder.events[0].x, 40);
    EXPECT_EQ(m_recorder.events[0].y, 7);
}

TEST_F(NotifierItemTest, ItServesItsImageTooltipStatusAndMenuFlag)
{
    auto icon = registered_icon();
    GVariant* reply = call("/StatusNotifierItem", "org.freedesktop.DBus.Properties", "GetAll", g_variant_new("(s)", ITEM));
    ASSERT_NE(reply, nullptr);
    // GetAll answers with a tuple around one dictionary, so the properties are child 0.
    GVariant* all = g_variant_get_child_value(reply, 0);
    const char* status = nullptr;
    ASSERT_TRUE(g_variant_lookup(all, "Status", "&s", &status));
    EXPECT_STREQ(status, "Active");
    GVariant* pixmaps = g_variant_lookup_value(all, "IconPixmap", G_VARIANT_TYPE("a(iiay)"));
    ASSERT_NE(pixmaps, nullptr);
    ASSERT_EQ(g_variant_n_children(pixmaps), 1u);
    int width = 0, height = 0;
    GVariant* bytes = nullptr;
    g_variant_get_child(pixmaps, 0, "(ii@ay)", &width, &height, &bytes);
    gsize size = 0;
    // The array points into the bytes variant, not to a copy, so it is compared before that
    // variant is released.
    const auto* argb = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(bytes, &size, 1));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    // RGBA 1 2 3 4 | 5 6 7 8 goes out as ARGB.
    EXPECT_EQ(std::vector<std::uint8_t>(argb, argb + size), (std::vector<std::uint8_t> { 4, 1, 2, 3, 8, 5, 6, 7 }));
    GVariant* tooltip = g_variant_lookup_value(all, "ToolTip", G_VARIANT_TYPE("(sa(iiay)ss)"));
    ASSERT_NE(tooltip, nullptr);
    const char* title = nullptr;
    // The tooltip is icon name, pictures, title and text, which puts the title at index 2.
    g_variant_get_child(tooltip, 2, "&s", &title);
    EXPECT_STREQ(title, "Corvanta");
    // Starts as the opposite of the expected value, so a lookup that writes nothing cannot pass.
    gboolean menu_only = TRUE;
    EXPECT_TRUE(g_variant_lookup(all, "ItemIsMenu", "b", &menu_only));
    EXPECT_FALSE(menu_only);
    // The status, title and pixel pointers borrow from these variants, so they are released only
    // after the last check that reads them.
    for (GVariant* value : { tooltip, bytes, pixmaps, all, reply })
        g_variant_unref(value);

    // The change is made on the live item and must show in the next Get, without a new
    // registration.
    icon->set_show_menu_on_left_click(true);
    GVariant* now = call("/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", ITEM, "ItemIsMenu"));
    ASSERT_NE(now, nullptr);
    GVariant* inner = nullptr;
    g_variant_get(now, "(v)", &inner);
    EXPECT_TRUE(g_variant_get_boolean(inner));
    g_variant_unref(inner);
    g_variant_unref(now);
}

TEST_F(NotifierItemTest, TheMenuIsPublishedOverDbusmenuAndReportsChoicesAndItsOpenState)
{
    auto icon = registered_icon();
    auto shown = layout();
    // Three top-level entries and the one inside the submenu.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].label, "Open__Window"); // "_" is plain text, not a mnemonic
    EXPECT_EQ(shown[1].label, "-");
    EXPECT_EQ(shown[2].label, "Clips");
    EXPECT_EQ(shown[3].label, "First clip");
    EXPECT_FALSE(shown[3].enabled);

    // The id is taken from the layout because dbusmenu ids are numbers given out on export, not
    // the entry's own "open".
    menu_event(shown[0].id, "clicked");
    EXPECT_TRUE(loop_until([&] { return m_recorder.chosen.size() == 1; }));
    EXPECT_EQ(m_recorder.chosen, std::vector<std::string> { "open" });

    EXPECT_FALSE(icon->can_close_menu());
    // Events on the root, id 0, stand for the menu as a whole, and the icon's open state follows
    // them.
    menu_event(0, "opened");
    EXPECT_TRUE(loop_until([&] { return icon->menu_open(); }));
    menu_event(0, "closed");
    EXPECT_TRUE(loop_until([&] { return !icon->menu_open(); }));

    ASSERT_EQ(icon->set_menu(Menu { { MenuEntry::Kind::Item, "quit", "Quit", true, {} } }), "");
    // The new menu may show up a little later, so the layout is fetched again until it holds just
    // the new entry.
    EXPECT_TRUE(loop_until([&] {
        auto now = layout();
        return now.size() == 1 && now[0].label == "Quit";
    }));
}

TEST_F(NotifierItemTest, ItRegistersAgainWhenTheWatcherRestarts)
{
    auto icon = registered_icon();
    // The old watcher must be gone before the new one is made. A plain assignment would construct
    // the new one first, while the name is still taken, and it would not become ready.
    m_watcher.reset();
    m_watcher = std::make_unique<testing::TestWatcher>();
    ASSERT_TRUE(m_watcher->ready());
    // The new watcher starts with an empty list, so one entry here can only be a fresh
    // registration.
    EXPECT_TRUE(loop_until([&] { return m_watcher->registered.size() == 1; }));
}

}
}
