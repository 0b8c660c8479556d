/*
 * Keeps the icon's menu in step with the program's data and acts on what is chosen in it. A
 * rebuilt model is parked in m_pending, then a step posted to the main thread turns it into the
 * native menu and moves it to m_current; while the menu is open that step may put itself off and
 * try again later. A chosen id is looked up in m_current, so that model has to match the menu on
 * screen. m_models_lock guards both models; m_icon is used without it, on the main thread.
 */
#include "tray/tray_service.hpp"

#include "events/events.hpp"
#include "services/settings/setting_values.hpp"
#include "support/log.hpp"

#include <nlohmann/json.hpp>

namespace corvanta::tray {

namespace {

// Appends to out in the order of the entries and calls itself for each submenu, so nesting of any
// depth is kept.
void convert(const std::vector<menu::TrayMenuEntry>& entries, tray_icon::Menu& out)
{
    using Kind = tray_icon::MenuEntry::Kind;
    for (const auto& entry : entries) {
        tray_icon::MenuEntry native;
        if (auto* item = std::get_if<menu::TrayMenuItem>(&entry.value)) {
            native = { Kind::Item, item->id, item->label, item->enabled, {} };
        } else if (auto* submenu = std::get_if<menu::TrayMenuSubmenu>(&entry.value)) {
            native = { Kind::Submenu, {}, submenu->label, true, {} };
            convert(submenu->children, native.children);
        } else {
            // Whatever is neither an item nor a submenu becomes a separator.
            native.kind = Kind::Separator;
        }
        out.push_back(std::move(native));
    }
}

// The tray library answers an empty text when a call took.
Status icon_status(std::string failure)
{
    if (failure.empty())
        return {};
    return fail(std::move(failure));
}

}

tray_icon::Menu native_tray_menu(const std::vector<menu::TrayMenuEntry>& entries)
{
    tray_icon::Menu menu;
    convert(entries, menu);
    return menu;
}

Status TrayService::create_tray(menu::TrayMenuModel model,
    const std::function<std::unique_ptr<tray_icon::TrayIcon>(tray_icon::TrayAttributes)>& make_icon)
{
    // Has to come before the move below, which empties the model's entries.
    auto native = native_tray_menu(model.entries);
    {
        std::lock_guard lock(m_models_lock);
        m_current = std::move(model);
    }
    auto settings = m_host.settings.current();
    tray_icon::TrayAttributes attributes;
    attributes.id = TRAY_ID;
    attributes.icon = tray_image(TrayImage::Default);
    attributes.menu = std::move(native);
    // A left click shows the menu only when both settings are off; with either one on, the click
    // is left to on_icon_event.
    attributes.menu_on_left_click = !settings::read(settings, models::setting::isLeftClickTrayDisabledOnWindows)
        && !settings::read(settings, models::setting::isLeftClickTrayToOpenEnabledOnWindows);
    // Both callbacks hold this, so the service must stay in place for as long as the icon can call
    // them.
    attributes.on_menu_item = [this](const std::string& id) { on_tray_menu_event(id); };
    attributes.on_event = [this](const tray_icon::TrayEvent& event) { on_icon_event(event); };
    m_icon = make_icon(std::move(attributes));
    if (!m_icon)
        return fail("The tray icon cannot be created");
    return {};
}

Status TrayService::build_system_menu()
{
    // A failed build returns here, leaving an earlier pending model untouched and posting nothing.
    auto model = TRY(m_host.models.build_model());
    {
        std::lock_guard lock(m_models_lock);
        // Replaces a model not yet applied: of two quick rebuilds only the newer reaches the menu,
        // and the second apply step finds nothing to do.
        m_pending = std::move(model);
    }
    post_apply();
    return {};
}

void TrayService::rebuild()
{
    if (auto built = build_system_menu(); !built)
        log::err("Failed to update the tray menu: " + built.error().message);
}

void TrayService::post_apply()
{
    // When posting fails the model stays in m_pending, where the next apply step picks it up.
    if (auto posted = m_host.threads.post_main([this] { apply_pending_tray_menu(); }); !posted)
        log::err("Failed to update the tray menu: " + posted.error().message);
}

void TrayService::apply_pending_tray_menu()
{
    if (m_icon && m_icon->menu_open()) {
        bool locked = false;
        {
            // The lock is held just for this look: the mutex is not recursive and is taken again
            // further down.
            std::lock_guard lock(m_models_lock);
            locked = m_pending && m_pending->locked;
        }
        // A menu the desktop shows cannot be closed from here: a locked model
        // replaces the open menu's entries at once instead.
        if (!locked || m_icon->can_close_menu()) {
            if (locked)
                m_icon->close_menu();
            // The pending model stays parked for the retry. This covers an open menu with an
            // unlocked model, and a locked model whose menu was just told to close.
            schedule_refresh();
            return;
        }
    }
    std::lock_guard lock(m_models_lock);
    // Taken out and cleared in one step, so a model is applied once at most.
    auto pending = std::exchange(m_pending, std::nullopt);
    if (!pending)
        return;
    if (m_current && m_current->entries == pending->entries) {
        // The entries look the same, but the new model still becomes current, since its lookup
        // lists are not part of the comparison.
        m_current = std::move(pending);
        return;
    }
    if (!m_icon)
        return;
    if (auto updated = icon_status(m_icon->set_menu(native_tray_menu(pending->entries))); !updated) {
        log::err("Failed to update the tray menu: " + updated.error().message);
        return;
    }
    // Reached only after the icon took the new menu, so after a failure chosen ids are still
    // looked up in the earlier model.
    m_current = std::move(pending);
}

// At most one delayed retry at a time; the flag is cleared before the retry
// posts its apply step (so that step may schedule the next one) and also when
// no thread could be started, so retries never stop for good.
void TrayService::schedule_refresh()
{
    // exchange returns the old value: true means a retry is already on its way, and that one will
    // apply whatever is pending by then.
    if (m_refresh_pending.exchange(true))
        return;
    bool started = m_host.threads.run_later(TRAY_MENU_RETRY_DELAY, [this] {
        m_refresh_pending.store(false);
        post_apply();
    });
    if (!started) {
        m_refresh_pending.store(false);
        log::err("Failed to update the tray menu: the retry cannot be scheduled");
    }
}

void TrayService::on_tray_menu_event(const std::string& id)
{
    // These ids are tried before the model's, so a data entry with the same id could not be
    // reached, and they work while the app is locked.
    static const std::map<std::string, std::function<void(TrayService&)>> fixed {
        { "quit", [](TrayService& tray) { tray.m_host.windows.quit(); } },
        { "open", [](TrayService& tray) { tray.m_host.windows.open_windows(true, false); } },
        { "open_both", [](TrayService& tray) { tray.m_host.windows.open_windows(true, true); } },
        { "open_history", [](TrayService& tray) { tray.m_host.windows.open_windows(false, true); } },
        { "join_windows", [](TrayService& tray) { tray.m_host.windows.join_windows(); } },
        { "open_quick_paste", [](TrayService& tray) { tray.open_quick_paste(); } },
        { "add_first_menu_item", [](TrayService& tray) {
            tray.m_host.windows.open_windows(true, false);
            tray.m_host.items.events.emit_to(MAIN_WINDOW, std::string(events::add_first_menu_item), "null");
        } },
        { "enable_history_capture", [](TrayService& tray) { tray.set_history_capture(true); } },
        { "disable_history_capture", [](TrayService& tray) { tray.set_history_capture(false); } },
    };
    if (auto action = fixed.find(id); action != fixed.end()) {
        action->second(*this);
        return;
    }
    // While locked, data entries do nothing; the fixed commands above have already returned.
    if (setting_on(models::setting::isAppLocked))
        return;
    std::optional<TrayItemTarget> target;
    {
        // Only copies the target out; the action starts after the lock is released, so a slow
        // paste cannot hold up a menu update.
        std::lock_guard lock(m_models_lock);
        if (m_current) {
            // The first match wins, and menu items come before history entries.
            for (const auto& item : m_current->menu_items)
                if (!target && item.item_id == id)
                    target = item.is_clip ? TrayItemTarget { TrayItemTarget::Kind::Clip, id, {} }
                                          : TrayItemTarget { TrayItemTarget::Kind::MenuItem, id, item };
            for (const auto& history : m_current->recent_history)
                if (!target && history.history_id == id)
                    target = TrayItemTarget { TrayItemTarget::Kind::History, id, {} };
        }
    }
    if (!target) {
        log::err("No item found with id: " + id);
        return;
    }
    // The detached thread gets its own copies of the host and the target, because this call
    // returns before it ends.
    if (target->kind == TrayItemTarget::Kind::Clip)
        std::thread([host = m_host.items, target = *target] { use_tray_item_thread(host, target); }).detach();
    else
        m_queue.push(std::move(*target));
}

void TrayService::set_history_capture(bool enabled)
{
    // Sends the change to the main window as an event; nothing is stored here.
    nlohmann::json payload { { "name", "isHistoryEnabled" }, { "value_bool", enabled }, { "value_string", nullptr },
        { "value_number", nullptr } };
    m_host.items.events.emit_to(MAIN_WINDOW, std::string(events::setting_update), payload.dump());
}

void TrayService::open_quick_paste()
{
    // Captures the windows object, which outlives the service, rather than this.
    m_host.threads.spawn([&windows = m_host.windows] {
        if (auto opened = windows.toggle_quick_paste(); !opened)
            log::err("Failed to open the quick paste window: " + opened.error().message);
    });
}

void TrayService::on_icon_event(const tray_icon::TrayEvent& event)
{
    tray_icon::ToggleClicks::Choice choice {
        .left_click = setting_on(models::setting::isLeftClickTrayToOpenEnabledOnWindows),
        .double_click = setting_on(models::setting::isDoubleClickTrayToOpenEnabledOnWindows),
    };
    // The click state lives in m_clicks, and the settings are read anew for each event, so a
    // changed setting counts from the next click.
    if (!m_clicks.toggles(event, choice))
        return;
    m_host.threads.spawn([&windows = m_host.windows] {
        if (auto toggled = windows.toggle_windows(false); !toggled)
            log::err("Failed to toggle the windows: " + toggled.error().message);
    });
}

// Unset settings read as their defaults; none at all (no store yet) as off.
bool TrayService::setting_on(const models::SettingKey<bool>& key) const
{
    auto snapshot = m_host.settings.snapshot();
    return snapshot && settings::read(*snapshot, key);
}

Status TrayService::set_icon(const std::string& name, bool is_dark)
{
    if (!m_icon)
        return fail("Tray icon not found");
    TrayImage image = TrayImage::Default;
    // Either sign of darkness is enough: is_dark false on a desktop that prefers dark still gives
    // NotificationDark. Any other name gives the default image.
    if (name == "notification")
        image = is_dark || m_icon->desktop_prefers_dark() ? TrayImage::NotificationDark : TrayImage::NotificationLight;
    // A refused tooltip returns here, before the image is changed.
    TRY_STATUS(icon_status(m_icon->set_tooltip("Corvanta")));
    return icon_status(m_icon->set_icon(tray_image(image)));
}

Status TrayService::update_left_click_tray_env(bool is_toggle_enabled, bool is_disabled)
{
    // Without an icon there is nothing to set, and the call still succeeds.
    if (m_icon)
        m_icon->set_show_menu_on_left_click(!(is_toggle_enabled || is_disabled));
    return {};
}

std::optional<menu::TrayMenuModel> TrayService::current() const
{
    std::lock_guard lock(m_models_lock);
    // Returns a copy made under the lock, so the caller can read it while a newer model is
    // applied.
    return m_current;
}

bool TrayService::has_pending() const
{
    std::lock_guard lock(m_models_lock);
    return m_pending.has_value();
}

}
