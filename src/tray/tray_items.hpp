#pragma once
// What choosing a data entry of the tray menu does: a menu item or history
// entry is copied (and pasted unless copy-only), a link or path menu item is
// opened, a clip goes to the item action runner. Blocking: never run on the
// main thread. Menu items and history entries run one at a time, in the
// order chosen, through one worker; clips run at once on their own thread.
#include "events/event_sink.hpp"
#include "models/listed_items.hpp"
#include "services/actions/copy_paste.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace corvanta::tray {

inline constexpr std::chrono::seconds TRAY_PASTE_DELAY { 3 };
// The window the tray's events go to.
inline constexpr const char* MAIN_WINDOW = "main";

struct TrayItemTarget {
    enum class Kind { MenuItem, Clip, History };
    Kind kind = Kind::MenuItem;
    std::string id;                  // item id or history id
    models::CollectionMenuItem item; // MenuItem: the record as the menu was built
};

struct TrayItemHost {
    actions::CopyHost copy;
    // Its events go to the "main" window.
    events::EventSink& events;
};

// Nothing, or the failure's text.
Status use_tray_menu_item(const TrayItemHost& host, const TrayItemTarget& target);
// The body of a thread for one chosen entry: failures go to standard error.
void use_tray_item_thread(const TrayItemHost& host, const TrayItemTarget& target);

// The one worker that uses menu items and history entries in order; each
// runs on a fresh thread, joined before the next starts.
class TrayItemQueue {
public:
    explicit TrayItemQueue(TrayItemHost host) : m_host(std::move(host)) { }
    ~TrayItemQueue();
    void push(TrayItemTarget target);

private:
    void work();

    TrayItemHost m_host;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<TrayItemTarget> m_queue;
    bool m_stopping = false;
    std::thread m_worker;
};

}
