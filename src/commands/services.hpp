#pragma once
// The program's services, built once (src/main for the program,
// tests/invoke and tests/support/fake_services.hpp with fakes) and handed to
// the command families explicitly.
//
// Adding a service: add a member below and build it in those three places.
// A service every build has is a `Required<T>`, so leaving it out of a
// Services is a compile error. A facility a build may lack (no display, a
// feature still to come) is a plain shared_ptr or function whose commands
// answer when it is empty. One that only exists after the set-up step is a
// `SetOnce<T>`. Forward-declare where you can: this header is included by
// every command family.
#include "capabilities/tray_menu.hpp"
#include "events/event_sink.hpp"
#include "services/settings/setting_reactions.hpp"
#include "services/settings/settings_reader.hpp"

#include <atomic>
#include <concepts>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace corvanta::settings {
struct SettingsExportHost;
}
namespace corvanta::clipboard {
class ClipboardService;
}
namespace corvanta::history_service {
class History;
struct SaveFileDialog;
}
namespace corvanta::platform {
class Dialogs;
class SecretStore;
class Opener;
class KeyInjector;
class Sleeper;
}

namespace corvanta::updates {
class Updater;
}

namespace corvanta::hotkeys {
class HotkeyService;
}
namespace corvanta::tray {
class TrayService;
}
namespace corvanta::db {
class Database;
}
namespace corvanta::items_service {
class Items;
}
namespace corvanta::cron_jobs {
class CronJobs;
}
namespace corvanta::translations {
class Translator;
}

namespace corvanta::commands {

class Windows;
class DatabaseRecords;
// The copy bodies' view of the saved items and history entries.
std::shared_ptr<DatabaseRecords> make_database_records(std::shared_ptr<const items_service::Items> items,
    std::shared_ptr<history_service::History> history);

// A service that is always there: it cannot be left out of a Services, and
// a null one stops the program at start.
template<typename T>
class Required {
public:
    template<typename P>
        requires std::constructible_from<std::shared_ptr<T>, P&&>
    Required(P&& service) : m_service(std::forward<P>(service))
    {
        if (!m_service)
            throw std::logic_error("a required service is missing");
    }

    T& operator*() const { return *m_service; }
    T* operator->() const { return m_service.get(); }
    const std::shared_ptr<T>& get() const { return m_service; }

private:
    std::shared_ptr<T> m_service;
};

// Filled once during the set-up step; safe to read from any thread, empty
// before that.
template<typename T>
class SetOnce {
public:
    void set(std::shared_ptr<T> value) { m_value.store(std::move(value)); }
    std::shared_ptr<T> get() const { return m_value.load(); }

private:
    std::atomic<std::shared_ptr<T>> m_value;
};

struct Services {
    events::EventSink& events;
    // The program's database; opened in the set-up step.
    Required<db::Database> database;
    // The settings store once the set-up step loaded it.
    settings::SettingsSlot settings;
    // Empty when the clipboard cannot be watched (no display).
    SetOnce<clipboard::ClipboardService> clipboard;
    // Empty without a display: pastes then type nothing.
    SetOnce<platform::KeyInjector> keys;
    // The waits between a paste's keys; empty: the calling thread sleeps.
    SetOnce<platform::Sleeper> paste_waits;
    Required<platform::Dialogs> dialogs;
    Required<platform::SecretStore> secrets;
    Required<platform::Opener> opener;
    Required<history_service::SaveFileDialog> save_file;
    Required<settings::SettingsExportHost> settings_export;
    // The history service's state: its clock, the capture's memory, the
    // page anchors and the background upkeep.
    Required<history_service::History> history;
    // Items, collections, tabs and menus, stamped from the history's clock.
    Required<items_service::Items> items;
    // The language of the texts the back end shows itself.
    Required<translations::Translator> translator;
    // The interval jobs the capture pipeline runs when due; registered in
    // the set-up step.
    Required<cron_jobs::CronJobs> cron_jobs;
    settings::SettingReactions setting_reactions; // empty members: no reaction

    // Slots of the features being built; empty means absent.
    std::shared_ptr<Windows> windows;
    // The hotkey state and its tasks; empty without a display.
    SetOnce<hotkeys::HotkeyService> hotkeys;
    // The tray icon and its menu; empty without a display.
    SetOnce<tray::TrayService> tray;
    // Its menu, rebuilt after a change it shows; nothing happens without a tray.
    capabilities::TrayMenuSlot tray_menu;
    // Update checks and signed downloads; empty when the build names no
    // update server and key.
    std::shared_ptr<updates::Updater> updater;
    // The items and history entries the copy bodies read and write.
    std::shared_ptr<DatabaseRecords> records = make_database_records(items.get(), history.get());
    // Lets a page load a local file a command answered with; empty: no page.
    std::function<void(const std::filesystem::path&)> grant_local_file;
};

}
