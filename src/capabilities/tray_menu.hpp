#pragma once
// The tray menu as the rest of the program sees it: rebuilt after a change it
// shows (a capture, a saved item, a setting). The tray service implements it;
// the slot lets a subsystem hold it before the tray exists, or where none
// ever will (no display).
#include <atomic>
#include <memory>

namespace corvanta::capabilities {

class TrayMenu {
public:
    virtual ~TrayMenu() = default;

    // Any thread: rebuilds the menu; a failure is logged, not answered.
    virtual void rebuild() = 0;
};

// Rebuilds the tray it was given, or nothing before that.
class TrayMenuSlot final : public TrayMenu {
public:
    void set(std::shared_ptr<TrayMenu> menu) { m_menu.store(std::move(menu)); }
    void rebuild() override
    {
        if (auto menu = m_menu.load())
            menu->rebuild();
    }

private:
    std::atomic<std::shared_ptr<TrayMenu>> m_menu;
};

}
