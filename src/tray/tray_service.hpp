#pragma once
// The tray: the icon "app-tray" with the menu built from the newest model,
// the publication of rebuilt models (applied on the main thread, skipped when
// nothing visible changed, deferred while the popup menu is open), what a
// chosen entry does, and the two tray commands.
#include "capabilities/threads.hpp"
#include "capabilities/tray_menu.hpp"
#include "capabilities/window_operations.hpp"
#include "menu/tray_menu_model.hpp"
#include "services/settings/settings_reader.hpp"
#include "tray-icon/tray_icon.hpp"
#include "tray/tray_items.hpp"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace corvanta::tray {

inline constexpr const char* TRAY_ID = "app-tray";
inline constexpr std::chrono::milliseconds TRAY_MENU_RETRY_DELAY { 300 };

// Builds the menu model from the program's data (tray_model_sources.hpp);
// tests hand their own models.
class TrayModelSource {
public:
    virtual ~TrayModelSource() = default;
    virtual Result<menu::TrayMenuModel> build_model() = 0;
};

// What the tray reaches of the program; all of it outlives the service.
struct TrayHost {
    capabilities::Threads& threads;
    const settings::SettingsReader& settings;
    capabilities::WindowOperations& windows;
    TrayModelSource& models;
    TrayItemHost items;
};

class TrayService final : public capabilities::TrayMenu {
public:
    explicit TrayService(TrayHost host) : m_host(std::move(host)), m_queue(m_host.items) { }

    // Main thread. The model becomes current first; then the icon.
    Status create_tray(menu::TrayMenuModel model,
        const std::function<std::unique_ptr<tray_icon::TrayIcon>(tray_icon::TrayAttributes)>& make_icon);

    // Any thread: builds the model and posts its application.
    Status build_system_menu();
    // The same with a failure logged.
    void rebuild() override;
    // Main thread.
    void apply_pending_tray_menu();
    void on_tray_menu_event(const std::string& id);
    // Clicks on the icon itself: a left click toggles the windows when so
    // set, a double click when that is set instead.
    void on_icon_event(const tray_icon::TrayEvent& event);

    // The commands; main thread.
    Status set_icon(const std::string& name, bool is_dark);
    Status update_left_click_tray_env(bool is_toggle_enabled, bool is_disabled);

    // Tests.
    tray_icon::TrayIcon* icon() const { return m_icon.get(); }
    std::optional<menu::TrayMenuModel> current() const;
    bool has_pending() const;

private:
    void post_apply();
    void schedule_refresh();
    void set_history_capture(bool enabled);
    void open_quick_paste();
    bool setting_on(const models::SettingKey<bool>& key) const;

    TrayHost m_host;
    std::unique_ptr<tray_icon::TrayIcon> m_icon;
    mutable std::mutex m_models_lock;
    std::optional<menu::TrayMenuModel> m_current;
    std::optional<menu::TrayMenuModel> m_pending;
    std::atomic<bool> m_refresh_pending { false };
    TrayItemQueue m_queue;
    tray_icon::ToggleClicks m_clicks;
};

tray_icon::Menu native_tray_menu(const std::vector<menu::TrayMenuEntry>& entries);

// The three images: 128 x 128 RGBA.
enum class TrayImage { Default, NotificationDark, NotificationLight };
tray_icon::Icon tray_image(TrayImage image);

}
