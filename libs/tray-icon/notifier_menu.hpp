#pragma once
// The notifier item's popup menu, published over dbusmenu on the session bus:
// the desktop shows it, reports the chosen entry and tells when it opens and
// closes.
#include "tray-icon/tray_icon.hpp"

#include <functional>
#include <string>

typedef struct _DbusmenuServer DbusmenuServer;
typedef struct _DbusmenuMenuitem DbusmenuMenuitem;

namespace corvanta::tray_icon {

class NotifierMenu {
public:
    NotifierMenu(const char* object_path, std::function<void(const std::string& id)> on_chosen);
    ~NotifierMenu();
    NotifierMenu(const NotifierMenu&) = delete;
    NotifierMenu& operator=(const NotifierMenu&) = delete;

    void set(const Menu& entries);
    // Between the desktop's "opened" and "closed" of the top menu.
    bool open() const { return m_open; }
    // The desktop went away: whatever it showed is gone with it.
    void forget_open() { m_open = false; }

private:
    void fill(DbusmenuMenuitem* parent, const Menu& entries);
    static void on_activated(DbusmenuMenuitem* item, unsigned timestamp, void* data);
    static int on_event(DbusmenuMenuitem* item, const char* name, void* value, unsigned timestamp, void* data);

    DbusmenuServer* m_server = nullptr;
    std::function<void(const std::string&)> m_on_chosen;
    bool m_open = false;
};

}
