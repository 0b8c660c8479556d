/*
 * Holds the tray logic that needs no desktop: checking pixels, making ids, interpreting clicks,
 * and the fake icon. `ActivateClicks` turns bare activations into the press, release and
 * double-click events that `ToggleClicks` judges; both remember the previous click between calls,
 * so each needs its events in order. The fake stores what its setters get, unless a failure text
 * is set, and passes simulated clicks and choices straight to the callbacks.
 */
#include "tray-icon/tray_icon.hpp"

#include <atomic>
#include <unistd.h>

namespace corvanta::tray_icon {

IconResult icon_from_rgba(std::vector<std::uint8_t> rgba, std::uint32_t width, std::uint32_t height)
{
    if (rgba.size() % 4 != 0)
        return { std::nullopt, "The length of the `rgba` argument (" + std::to_string(rgba.size())
                + ") isn't divisible by 4, making it impossible to interpret as 32bpp RGBA pixels." };
    std::uint64_t pixels = rgba.size() / 4;
    // Widened before multiplying: 65536x65536 would wrap to 0 in 32 bits and match an empty
    // buffer.
    std::uint64_t expected = std::uint64_t(width) * height;
    if (pixels != expected)
        return { std::nullopt, "The specified dimensions (" + std::to_string(width) + "x" + std::to_string(height)
                + ") don't match the number of pixels supplied by the `rgba` argument (" + std::to_string(pixels)
                + "). For those dimensions, the expected pixel count is " + std::to_string(expected) + "." };
    return { Icon { width, height, std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba)) }, {} };
}

std::string new_tray_icon_id()
{
    static std::atomic<std::uint32_t> counter { 1 };
    // `fetch_add` returns the old value, so process 4211 gets "4211-1", then "4211-2", with no
    // repeats across threads until the counter wraps.
    return std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

std::vector<TrayEvent> ActivateClicks::activate(Clock::time_point at, const TrayEvent& where)
{
    TrayEvent first = where, second = where;
    first.kind = EventKind::Click;
    first.state = ButtonState::Down;
    second.kind = EventKind::Click;
    second.state = ButtonState::Up;
    // The limit is inclusive. With 500 ms, activations at 0, 300 and 400 ms give a click, a double
    // click and a click again, as the second one cleared `m_first`.
    if (m_first && at - *m_first <= m_double_click_time) {
        first.kind = EventKind::DoubleClick;
        m_first.reset(); // a third quick activate starts a new click
    } else {
        m_first = at;
    }
    return { first, second };
}

// For Down, Up, DoubleClick, Up with `left_click` on, the answers are false, true, false, false.
// With only `double_click` on, the DoubleClick alone answers true.
bool ToggleClicks::toggles(const TrayEvent& event, Choice choice)
{
    if (event.button != MouseButton::Left)
        return false;
    if (event.kind == EventKind::DoubleClick) {
        m_double_clicked = true;
        return !choice.left_click && choice.double_click;
    }
    if (event.kind != EventKind::Click)
        return false;
    if (event.state == ButtonState::Down) {
        // A new press clears a mark whose release never arrived, so that it cannot swallow this
        // click.
        m_double_clicked = false;
        return false;
    }
    // Reads and clears the mark in one step. It stands first so that the mark is used up even when
    // `left_click` is off.
    return !m_double_clicked.exchange(false) && choice.left_click;
}

FakeTrayIcon::FakeTrayIcon(TrayAttributes attributes) : TrayIcon(attributes.id), m_attributes(std::move(attributes)) { }

std::string FakeTrayIcon::set_icon(std::optional<Icon> icon)
{
    if (m_failure.empty())
        m_attributes.icon = std::move(icon);
    return m_failure;
}

std::string FakeTrayIcon::set_menu(std::optional<Menu> menu)
{
    if (m_failure.empty()) {
        m_attributes.menu = std::move(menu);
        // Counts only the menus that were accepted, not failed calls.
        ++m_menus_set;
    }
    return m_failure;
}

std::string FakeTrayIcon::set_tooltip(std::optional<std::string> tooltip)
{
    if (m_failure.empty())
        m_attributes.tooltip = std::move(tooltip);
    return m_failure;
}

// The id is passed on unchecked; it need not be in the stored menu or belong to an enabled entry.
void FakeTrayIcon::choose(const std::string& id) const
{
    if (m_attributes.on_menu_item)
        m_attributes.on_menu_item(id);
}

void FakeTrayIcon::click(const TrayEvent& event) const
{
    if (m_attributes.on_event)
        m_attributes.on_event(event);
}

}
