// The tray against the fake icon: publication of rebuilt menus, what chosen
// entries do, the tray commands, and the use of chosen data entries.
#include "platform/keys.hpp"
#include "platform/opener.hpp"
#include "support/fake_actions.hpp"
#include "support/fake_capabilities.hpp"
#include "support/log.hpp"
#include "tray/tray_service.hpp"

#include <gtest/gtest.h>

namespace corvanta::tray {
namespace {

using namespace std::chrono_literals;

menu::TrayMenuEntry item(std::string id, std::string label = "x") { return { menu::TrayMenuItem { std::move(id), std::move(label), true } }; }

menu::TrayMenuModel model_of(std::vector<menu::TrayMenuEntry> entries, bool locked = false)
{
    menu::TrayMenuModel model;
    model.entries = std::move(entries);
    model.locked = locked;
    return model;
}

// The name is derived from the id, so the clipboard shows whether an item's name or its value was
// copied.
models::CollectionMenuItem menu_item(std::string id, std::string value, bool link = false)
{
    models::CollectionMenuItem item;
    item.item_id = std::move(id);
    item.name = "name of " + item.item_id;
    item.value = std::move(value);
    item.is_link = link;
    return item;
}

// Models handed out in order; none left: the database failure.
class QueuedModels final : public TrayModelSource {
public:
    Result<menu::TrayMenuModel> build_model() override
    {
        if (m_models.empty())
            return fail("Failed to retrieve items from database");
        auto next = m_models.front();
        m_models.erase(m_models.begin());
        return next;
    }
    // Open to the tests, which fill it before they ask for a build; each build uses up one model.
    std::vector<menu::TrayMenuModel> m_models;
};

// Collects a runner's settings and clipboard writes from the tray threads.
class TrayTest : public ::testing::Test {
protected:
    // Puts the text of h1 into the history records. A menu's recent history may carry the id
    // alone, and copying such an entry then has to find its text here.
    TrayTest()
    {
        models::ClipboardHistory history;
        history.history_id = "h1";
        history.value = "from history";
        m_desktop.records.history["h1"] = history;
        TrayHost host { .threads = m_threads, .settings = m_settings, .windows = m_windows, .models = m_models,
            .items = { .copy = m_desktop.host, .events = m_events } };
        m_tray = std::make_unique<TrayService>(std::move(host));
    }

    // The service owns the icon that the factory makes, and the returned reference is good for as
    // long as it keeps that icon. The cast holds because this factory makes no other type.
    tray_icon::FakeTrayIcon& create(menu::TrayMenuModel model = model_of({ item("quit") }))
    {
        EXPECT_TRUE(m_tray->create_tray(std::move(model), [](tray_icon::TrayAttributes attributes) {
            return std::make_unique<tray_icon::FakeTrayIcon>(std::move(attributes));
        }));
        return static_cast<tray_icon::FakeTrayIcon&>(*m_tray->icon());
    }

    // Work posted for the main thread waits in the fake until a test calls this, so a test can
    // look at the state before and after a menu is applied.
    void run_main() { m_threads.run_main(); }
    void set(const std::string& name, bool value) { m_settings.set(name, value); }
    std::vector<std::string> events() const { return m_events.events(); }

    std::mutex m_mutex;
    // The copies' clipboard, keys, opener and history; the tray reads its settings too.
    testing::FakeCopyDesktop m_desktop;
    // The reference members are bound in order of declaration and point into m_desktop, which
    // therefore has to stay above them.
    testing::FakeSettings& m_settings = m_desktop.settings;
    testing::FakeThreads m_threads;
    testing::FakeWindowOperations m_windows;
    testing::RecordingEvents m_events;
    QueuedModels m_models;
    platform::FakeKeyboard& m_keyboard = m_desktop.keyboard;
    platform::FakeOpener& m_opener = m_desktop.opener;
    log::Capture m_log;
    // Declared last so that it is destroyed first, while the fakes it was given and the log
    // capture still exist.
    std::unique_ptr<TrayService> m_tray;
};

using tray_icon::FakeTrayIcon;

TEST_F(TrayTest, TheNewestModelIsAppliedOnTheMainThreadAndUnchangedMenusAreNotRebuilt)
{
    auto& icon = create();
    // Both models are built before the main thread runs, so b replaces a while it waits and the
    // menu is set once, not twice.
    m_models.m_models = { model_of({ item("a") }), model_of({ item("b") }) };
    ASSERT_TRUE(m_tray->build_system_menu());
    ASSERT_TRUE(m_tray->build_system_menu());
    EXPECT_EQ(icon.m_menus_set, 0); // never applied inline
    run_main();
    EXPECT_EQ(icon.m_menus_set, 1);
    EXPECT_EQ(icon.m_attributes.menu->at(0).id, "b");

    // The entries are the same and just the data behind them differs. The icon's menu is left
    // alone, but the current model has to change, or choosing b would use the old value.
    auto same = model_of({ item("b") });
    same.menu_items = { menu_item("b", "new value") };
    m_models.m_models = { same };
    ASSERT_TRUE(m_tray->build_system_menu());
    run_main();
    EXPECT_EQ(icon.m_menus_set, 1);
    EXPECT_EQ(m_tray->current()->menu_items.at(0).value, "new value");

    // The queue is empty by now: the build's error reaches the caller, and nothing is posted to
    // the main thread.
    EXPECT_EQ(m_tray->build_system_menu().error().message, "Failed to retrieve items from database");
    EXPECT_TRUE(m_threads.m_main_queue.empty());
}

TEST_F(TrayTest, AnOpenMenuDefersTheRebuildAndOnlyALockedModelClosesIt)
{
    auto& icon = create();
    // With the menu open, a has to wait and a retry is started. The second build replaces a with b
    // and relies on the retry already under way.
    icon.m_menu_open = true;
    m_models.m_models = { model_of({ item("a") }), model_of({ item("b") }) };
    m_tray->build_system_menu();
    run_main();
    m_tray->build_system_menu();
    run_main();
    EXPECT_EQ(icon.m_menus_set, 0);
    EXPECT_EQ(icon.m_closed_menus, 0);
    ASSERT_EQ(m_threads.m_later.size(), 1u); // one retry thread however many requests
    EXPECT_EQ(m_threads.m_delays[0], 300ms);

    icon.m_menu_open = false;
    // Calling the delayed work by hand takes the place of the 300 ms; run_main then applies b, the
    // newest model, now that the menu is closed.
    m_threads.m_later[0]();
    run_main();
    EXPECT_EQ(icon.m_attributes.menu->at(0).id, "b");

    icon.m_menu_open = true;
    // The last argument marks the model as locked, so the open menu is told to close instead of
    // being waited for. The model itself is still pending after that.
    m_models.m_models = { model_of({ item("open", "Unlock") }, true) };
    m_tray->build_system_menu();
    run_main();
    EXPECT_EQ(icon.m_closed_menus, 1);
    EXPECT_TRUE(m_tray->has_pending());
}

TEST_F(TrayTest, AMenuThatCannotBeClosedTakesALockedModelAtOnce)
{
    auto& icon = create();
    icon.m_menu_open = true;
    // When the menu cannot be closed, waiting would leave the old entries up for as long as the
    // user keeps it open, so a locked model is set beneath the open menu.
    icon.m_can_close_menu = false;
    m_models.m_models = { model_of({ item("a") }), model_of({ item("open", "Unlock") }, true) };
    m_tray->build_system_menu();
    run_main();
    EXPECT_EQ(icon.m_menus_set, 0); // an unlocked model still waits
    m_tray->build_system_menu();
    run_main();
    EXPECT_EQ(icon.m_menus_set, 1);
    EXPECT_EQ(icon.m_closed_menus, 0);
    EXPECT_EQ(icon.m_attributes.menu->at(0).id, "open");
    // The locked model also took the place of the waiting a, so no older menu can follow it.
    EXPECT_FALSE(m_tray->has_pending());
}

TEST_F(TrayTest, ARetryThatCannotStartDoesNotBlockLaterRetries)
{
    auto& icon = create();
    icon.m_menu_open = true;
    // The first retry fails to start. If the service still counted it as running, the next build
    // would start none, and its model would wait for a retry that never comes.
    m_threads.m_threads_start = false;
    m_models.m_models = { model_of({ item("a") }), model_of({ item("b") }) };
    m_tray->build_system_menu();
    run_main();
    m_threads.m_threads_start = true;
    m_tray->build_system_menu();
    run_main();
    // One for each of the two builds; had the first retry started, the second build would have
    // added none.
    EXPECT_EQ(m_threads.m_later.size(), 2u);
}

TEST_F(TrayTest, AFailingMenuKeepsTheShownOneAndItsEntries)
{
    auto& icon = create(model_of({ item("quit") }));
    // The fake refuses the next menu with this text. The old model has to stay current as well,
    // because chosen entries are looked up in it and the old menu is still the one on show.
    icon.m_failure = "no menu";
    m_models.m_models = { model_of({ item("a") }) };
    m_tray->build_system_menu();
    run_main();
    EXPECT_EQ(m_tray->current()->entries.size(), 1u);
    EXPECT_EQ(std::get<menu::TrayMenuItem>(m_tray->current()->entries[0].value).id, "quit");
    EXPECT_TRUE(m_log.contains("Failed to update the tray menu: no menu"));
}

TEST_F(TrayTest, FixedEntriesActAlsoWhenLocked)
{
    auto& icon = create();
    set("isAppLocked", true);
    for (auto id : { "quit", "open", "open_both", "open_history", "join_windows", "open_quick_paste", "add_first_menu_item",
             "enable_history_capture" })
        icon.choose(id);
    // The digits follow the entries: open gives 10, open_history 01 and open_both 11. The last
    // "open 10" comes from add_first_menu_item, which also sends an event, while
    // enable_history_capture adds no window call.
    EXPECT_EQ(m_windows.calls(), (std::vector<std::string> { "quit", "open 10", "open 11", "open 01", "join", "quick paste", "open 10" }));
    EXPECT_EQ(events(), (std::vector<std::string> { "main: menu:add_first_menu_item null",
        R"(main: setting:update {"name":"isHistoryEnabled","value_bool":true,"value_number":null,"value_string":null})" }));
}

TEST_F(TrayTest, DataEntriesAreLookedUpInTheShownModel)
{
    auto model = model_of({ item("m1") });
    model.menu_items = { menu_item("m1", "<b>hello</b>") };
    auto& icon = create(model);
    set("isAppLocked", true);
    // The item is in the model, but the app is locked, so nothing may be copied; the fixed entries
    // have no such check.
    icon.choose("m1");
    set("isAppLocked", false);
    // Now unlocked, the lookup itself fails: an id that is not in the shown model is logged and
    // otherwise ignored.
    icon.choose("gone");
    EXPECT_TRUE(m_log.contains("No item found with id: gone"));
    EXPECT_TRUE(m_desktop.texts().empty());
}

TEST_F(TrayTest, SetIconAndLeftClickFollowTheirArguments)
{
    // Before the tray exists there is no icon to change, which is an error for set_icon but not
    // for the left-click update.
    EXPECT_EQ(m_tray->set_icon("default", false).error().message, "Tray icon not found");
    EXPECT_TRUE(m_tray->update_left_click_tray_env(true, false));
    set("isLeftClickTrayToOpenEnabledOnWindows", true);
    auto& icon = create();
    // The setting gives the left click to the windows, so the icon starts without a menu on that
    // click.
    EXPECT_FALSE(icon.m_attributes.menu_on_left_click);
    EXPECT_FALSE(icon.m_attributes.tooltip);

    // The columns are the name, the is_dark argument, the desktop's own preference and the image.
    // Either of the two flags is enough for the dark image, and an empty name gives the default
    // image whatever they say.
    const std::tuple<std::string, bool, bool, TrayImage> cases[] = {
        { "notification", true, false, TrayImage::NotificationDark },
        { "notification", false, true, TrayImage::NotificationDark },
        { "notification", false, false, TrayImage::NotificationLight },
        { "", true, true, TrayImage::Default },
    };
    for (const auto& [name, is_dark, dark_desktop, image] : cases) {
        icon.m_prefers_dark = dark_desktop;
        ASSERT_TRUE(m_tray->set_icon(name, is_dark));
        // Compares the pixels themselves, so two images of equal size cannot be mistaken for each
        // other.
        EXPECT_EQ(*icon.m_attributes.icon->rgba, *tray_image(image).rgba) << name << is_dark << dark_desktop;
    }
    EXPECT_EQ(icon.m_attributes.tooltip, "Corvanta");
    EXPECT_EQ(tray_image(TrayImage::Default).width, 128u);

    // Two false flags give the left click back to the menu; the second flag alone takes it away
    // again.
    m_tray->update_left_click_tray_env(false, false);
    EXPECT_TRUE(icon.m_attributes.menu_on_left_click);
    m_tray->update_left_click_tray_env(false, true);
    EXPECT_FALSE(icon.m_attributes.menu_on_left_click);
}

TEST_F(TrayTest, ClicksOnTheIconToggleTheWindowsOnlyAsSet)
{
    auto& icon = create();
    tray_icon::TrayEvent up;
    tray_icon::TrayEvent double_click;
    double_click.kind = tray_icon::EventKind::DoubleClick;
    // Both settings are still off, so neither the releases nor the double click may do anything.
    for (const auto& event : { up, double_click, up })
        icon.click(event);
    EXPECT_TRUE(m_windows.calls().empty());
    set("isDoubleClickTrayToOpenEnabledOnWindows", true);
    icon.click(double_click);
    // Needed before left clicks are turned on: without it, the next release would be taken as the
    // end of this double click and would not toggle.
    icon.click(up); // the double click's own release
    set("isDoubleClickTrayToOpenEnabledOnWindows", false);
    set("isLeftClickTrayToOpenEnabledOnWindows", true);
    icon.click(up);
    // The failing call is recorded too and makes the third "toggle", after the double click and
    // the first single click.
    m_windows.m_failure = "no display";
    icon.click(up);
    EXPECT_EQ(m_windows.calls(), (std::vector<std::string>(3, "toggle"))); // hidden, not brought forward
    EXPECT_TRUE(m_log.contains("Failed to toggle the windows: no display"));
}

TEST_F(TrayTest, TheIconTakesTheExactPixelErrors)
{
    // Six bytes are not a whole number of four-byte pixels. The eight bytes below are two whole
    // pixels, but a 2x2 icon needs four, so the second check refuses them.
    EXPECT_EQ(tray_icon::icon_from_rgba(std::vector<std::uint8_t>(6), 1, 1).error,
        "The length of the `rgba` argument (6) isn't divisible by 4, making it impossible to interpret as 32bpp RGBA pixels.");
    EXPECT_EQ(tray_icon::icon_from_rgba(std::vector<std::uint8_t>(8), 2, 2).error,
        "The specified dimensions (2x2) don't match the number of pixels supplied by the `rgba` argument (2). For those dimensions, the expected pixel count is 4.");
}

TEST_F(TrayTest, ChosenEntriesAreCopiedPastedOrOpened)
{
    // Through the tray's queue, waited for below.
    auto model = model_of({ item("text") });
    model.menu_items = { menu_item("text", "[b]bold[/b]"), menu_item("link", "example.com", true), menu_item("empty", "") };
    models::ClipboardHistory history;
    // The value is left unset, so "from history" can come from nowhere but the record the fixture
    // stored.
    history.history_id = "h1";
    model.recent_history = { history };
    auto& icon = create(model);
    icon.choose("text");
    icon.choose("link");
    icon.choose("empty");
    icon.choose("h1");
    // Waits up to five seconds for the four events that mark the entries as handled. If they do
    // not come, the loop ends and the expectations below fail instead of the test hanging.
    for (int wait = 0; wait < 500; ++wait) {
        {
            std::lock_guard lock(m_mutex);
            if (events().size() == 4)
                break;
        }
        std::this_thread::sleep_for(10ms);
    }
    std::lock_guard lock(m_mutex);
    EXPECT_EQ(m_desktop.texts(), (std::vector<std::string> { "bold", "name of empty", "from history" }));
    EXPECT_EQ(m_opener.m_opened_uris, std::vector<std::string> { "https://example.com" });
    EXPECT_EQ(events(), (std::vector<std::string> { R"(main: execMenuItemById "text")", R"(main: execMenuItemById "link")",
        R"(main: execMenuItemById "empty")", R"(main: execMenuItemById "h1")" }));
    // Three pastes (not after the opened link), each three seconds after its copy.
    auto sleeps = m_keyboard.sleeps();
    // The fake keyboard records these pauses and does not sleep: nine real seconds would not fit
    // in the wait above.
    EXPECT_EQ(sleeps, std::vector<std::chrono::milliseconds>(3, 3000ms));
}

}
}
