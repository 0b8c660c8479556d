#pragma once
// The program's icon in the desktop's notification area: its image, tooltip
// and popup menu, and the clicks on it. Every operation runs on the main
// thread; events arrive there too.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvanta::tray_icon {

// An image from RGBA pixels, shared by every holder.
struct Icon {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> rgba;
};

// The error text when the pixels do not fit; nullopt on success.
struct IconResult {
    std::optional<Icon> icon;
    std::string error;
};
IconResult icon_from_rgba(std::vector<std::uint8_t> rgba, std::uint32_t width, std::uint32_t height);

// One popup menu entry: an item (id, label, enabled), a submenu (label,
// children) or a separator.
struct MenuEntry {
    enum class Kind { Item, Submenu, Separator };
    Kind kind = Kind::Item;
    std::string id;
    std::string label;
    bool enabled = true;
    std::vector<MenuEntry> children;
};
using Menu = std::vector<MenuEntry>;

enum class EventKind { Click, DoubleClick, Enter, Move, Leave };
enum class MouseButton { Left, Right, Middle };
enum class ButtonState { Up, Down };

struct Rect {
    double x = 0, y = 0;
    std::uint32_t width = 0, height = 0;
};

struct TrayEvent {
    EventKind kind = EventKind::Click;
    std::string id;
    double x = 0, y = 0; // pointer position on the screen
    Rect rect;           // the icon's place on the screen
    MouseButton button = MouseButton::Left;
    ButtonState state = ButtonState::Up;
};

struct TrayAttributes {
    std::string id;
    std::optional<Icon> icon;
    std::optional<std::string> tooltip;
    std::optional<Menu> menu;
    bool menu_on_left_click = true;
    bool menu_on_right_click = true;
    std::function<void(const TrayEvent&)> on_event;          // clicks on the icon
    std::function<void(const std::string& id)> on_menu_item; // a chosen menu entry
};

class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    const std::string& id() const { return m_id; }

    // The texts are the failure's; an empty text is success.
    virtual std::string set_icon(std::optional<Icon> icon) = 0;
    virtual std::string set_menu(std::optional<Menu> menu) = 0;
    virtual std::string set_tooltip(std::optional<std::string> tooltip) = 0;
    virtual void set_visible(bool visible) = 0;
    virtual void set_show_menu_on_left_click(bool enabled) = 0;
    // Whether the popup menu is showing, and closing it. A menu the desktop
    // shows for us cannot be closed from here (`can_close_menu` false).
    virtual bool menu_open() const = 0;
    virtual void close_menu() = 0;
    virtual bool can_close_menu() const { return true; }
    // Whether the desktop's colour scheme prefers dark; unreadable counts as
    // light.
    virtual bool desktop_prefers_dark() const { return false; }

protected:
    explicit TrayIcon(std::string id) : m_id(std::move(id)) { }

private:
    std::string m_id;
};

// "{process id}-{counter}", for icons without an id of their own.
std::string new_tray_icon_id();

// The desktop's notification area: an XEmbed icon (GtkStatusIcon) that waits
// for a tray host to appear when there is none yet.
std::unique_ptr<TrayIcon> make_status_icon(TrayAttributes attributes);
// A StatusNotifierItem on the session bus with its menu over dbusmenu; it
// registers with the watcher whenever one appears. Nothing without a bus.
std::unique_ptr<TrayIcon> make_notifier_item(TrayAttributes attributes);
// The notifier item when a StatusNotifierWatcher runs on the session bus,
// otherwise the XEmbed icon.
std::unique_ptr<TrayIcon> make_desktop_tray_icon(TrayAttributes attributes);
// The desktop portal's colour scheme, read for both kinds of tray.
bool read_desktop_prefers_dark();

// A notifier host sends one "activate" per click: each becomes a press and a
// release, and a second one within the double-click time a double click and
// a release (as a real double click reports them).
class ActivateClicks {
public:
    using Clock = std::chrono::steady_clock;
    explicit ActivateClicks(std::chrono::milliseconds double_click_time) : m_double_click_time(double_click_time) { }
    std::vector<TrayEvent> activate(Clock::time_point at, const TrayEvent& where);

private:
    std::chrono::milliseconds m_double_click_time;
    std::optional<Clock::time_point> m_first;
};

// Which left clicks on the icon toggle the windows. A double click reports
// its own release after it (both back ends do); that release belongs to the
// double click and toggles nothing, so a double click with left-click
// toggling on toggles once, on its first release.
class ToggleClicks {
public:
    struct Choice {
        bool left_click = false;   // a left click toggles
        bool double_click = false; // a double click toggles, when a left click does not
    };
    bool toggles(const TrayEvent& event, Choice choice);

private:
    std::atomic<bool> m_double_clicked { false };
};

// The in-process fake: records what is set; tests choose entries and click.
class FakeTrayIcon final : public TrayIcon {
public:
    explicit FakeTrayIcon(TrayAttributes attributes);

    std::string set_icon(std::optional<Icon> icon) override;
    std::string set_menu(std::optional<Menu> menu) override;
    std::string set_tooltip(std::optional<std::string> tooltip) override;
    void set_visible(bool visible) override { m_visible = visible; }
    void set_show_menu_on_left_click(bool enabled) override { m_attributes.menu_on_left_click = enabled; }
    bool menu_open() const override { return m_menu_open; }
    void close_menu() override { m_menu_open = false; ++m_closed_menus; }
    bool can_close_menu() const override { return m_can_close_menu; }
    bool desktop_prefers_dark() const override { return m_prefers_dark; }

    void choose(const std::string& id) const;
    void click(const TrayEvent& event) const;

    TrayAttributes m_attributes;
    bool m_visible = true;
    bool m_menu_open = false;
    bool m_can_close_menu = true;
    bool m_prefers_dark = false;
    int m_closed_menus = 0;
    int m_menus_set = 0;
    std::string m_failure; // every setter fails with it when set
};

}
