#include "commands/actions_host.hpp"

#include "clipboard/clipboard_service.hpp"
#include "storage/data_folder.hpp"
#include "platform/keys.hpp"
#include "platform/opener.hpp"
#include "services/history/listing.hpp"
#include "services/history/history.hpp"
#include "services/items/items.hpp"

namespace corvanta::commands {

namespace {

// Tools without a desktop: keys go nowhere and waits do not hold the thread.
class Nowhere final : public platform::KeyInjector, public platform::Sleeper {
public:
    void send(platform::Key, platform::KeyMotion) override { }
    void sleep(std::chrono::milliseconds) override { }
};

// Tools without a display: every clipboard read and write fails.
class NoClipboard final : public platform::Clipboard {
public:
    std::uint32_t sequence_number() override { return 0; }
    Result<platform::ChangeWait> wait_for_change(std::chrono::milliseconds) override { return platform::ChangeWait::Closed; }
    Result<platform::ClipboardFormats> available_formats() override { return absent(); }
    Result<std::string> read_text(const platform::ClipboardFormats&) override { return absent(); }
    Result<platform::Bytes> read_image(const platform::ClipboardFormats&, platform::ImageFormat) override { return absent(); }
    std::optional<std::string> owner_app_name() override { return std::nullopt; }
    platform::WindowId foreground_window() override { return 0; }
    std::optional<std::string> foreground_app_name(platform::WindowId) override { return std::nullopt; }
    Status write_text(std::string_view) override { return absent(); }
    Status write_png(platform::Bytes) override { return absent(); }
    void pause(std::chrono::milliseconds) override { }
    std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }
    void close() override { }

private:
    static std::unexpected<Error> absent() { return fail("No clipboard is available"); }
};

}

// The saved items and history entries of the services' database.
class DatabaseRecords final : public actions::ItemRecords, public actions::HistoryEntries {
public:
    DatabaseRecords(std::shared_ptr<const items_service::Items> items, std::shared_ptr<history_service::History> history)
        : m_items(std::move(items))
        , m_history(std::move(history))
    {
    }

    Result<schema::Item> load_item(const std::string& item_id) override { return m_items->get_item_by_id(item_id); }
    void store_output(const std::string& item_id, const std::string& output) override
    {
        models::UpdatedItemData data;
        data.command_request_output = output;
        // The items service stamps the run time from the history's clock;
        // an unknown id changes nothing.
        (void)m_items->update_item_by_id(item_id, data);
    }
    std::string absolute_path(const std::string& stored) override { return storage::to_absolute_path(stored); }
    std::optional<models::ClipboardHistory> find(const std::string& history_id) override
    {
        return history_service::get_clipboard_history_by_id(m_history->database(), history_id);
    }

private:
    const std::shared_ptr<const items_service::Items> m_items;
    const std::shared_ptr<history_service::History> m_history;
};

std::shared_ptr<DatabaseRecords> make_database_records(std::shared_ptr<const items_service::Items> items,
    std::shared_ptr<history_service::History> history)
{
    return std::make_shared<DatabaseRecords>(std::move(items), std::move(history));
}

namespace {

actions::Keyboard keyboard_of(const Services& services)
{
    static Nowhere nowhere;
    static std::shared_ptr<platform::Sleeper> thread_sleeper = platform::make_thread_sleeper();
    auto keys = services.keys.get();
    if (!keys)
        return { nowhere, nowhere };
    // A recording desktop (corvanta-invoke) brings its own clock.
    auto sleeper = services.paste_waits.get();
    return { *keys, sleeper ? *sleeper : *thread_sleeper };
}

// The clipboard service's clipboard; it lives as long as the services.
platform::Clipboard& clipboard_of(const Services& services)
{
    static NoClipboard none;
    auto service = services.clipboard.get();
    return service ? service->clipboard() : none;
}

}

actions::CopyHost copy_host_for(Services& services)
{
    auto& records = *services.records;
    auto& clipboard = clipboard_of(services);
    auto write_text = [&clipboard](std::string_view text) { return clipboard.write_text(text); };
    return actions::CopyHost {
        .runner = {
            .records = records,
            .clipboard = clipboard,
            .settings = services.settings,
            .events = services.events,
            .desktop = { keyboard_of(services), *services.opener, write_text },
            .engines = actions::real_engines(),
        },
        .history = records,
    };
}

}
