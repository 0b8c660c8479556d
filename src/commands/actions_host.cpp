#include "commands/actions_host.hpp"

#include "clipboard/clipboard_service.hpp"
#include "storage/data_folder.hpp"
#include "platform/keys.hpp"
#include "platform/opener.hpp"
#include "services/actions/stored_output.hpp"
#include "services/history/history.hpp"
#include "services/history/listing.hpp"
#include "services/items/store.hpp"
#include "services/settings/app_settings.hpp"

namespace corvanta::commands {

namespace {

// Tools without a desktop: keys go nowhere and waits do not hold the thread.
class Nowhere final : public platform::KeyInjector, public platform::Sleeper {
public:
    void send(platform::Key, platform::KeyMotion) override { }
    void sleep(std::chrono::milliseconds) override { }
};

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

settings::SettingsMap settings_of(const Services& services)
{
    auto store = services.settings.get();
    auto snapshot = store ? store->settings_snapshot() : nullptr;
    return snapshot ? *snapshot : settings::SettingsMap {};
}

void clipboard_calls(actions::RunnerHost& host, std::shared_ptr<clipboard::ClipboardService> service)
{
    host.write_text = [service](std::string_view text) -> Status {
        if (!service)
            return fail("No clipboard is available");
        return service->write_text(text);
    };
    host.read_text = [service]() -> std::optional<std::string> {
        if (!service)
            return std::nullopt;
        auto& clipboard = service->clipboard();
        auto formats = clipboard.available_formats();
        if (!formats)
            return std::nullopt;
        auto text = clipboard.read_text(*formats);
        return text ? std::optional<std::string>(std::move(*text)) : std::nullopt;
    };
    host.write_base64_image = [service](const std::string& base64) -> Status {
        if (!service)
            return fail("No clipboard is available");
        return service->write_base64_image_to_clipboard(base64);
    };
}

}

actions::CopyHost copy_host_for(Services& services)
{
    actions::CopyHost host { .runner = { .desktop = { keyboard_of(services), *services.opener, nullptr } } };
    auto& runner = host.runner;
    clipboard_calls(runner, services.clipboard.get());
    runner.desktop.write_text = runner.write_text;
    runner.load_item = [](const std::string& item_id) { return items_service::get_item_by_id(item_id); };
    runner.store_output = [&services](const std::string& item_id, const std::string& output) {
        actions::save_item_command_output(services.history->clock(), [&services](const std::string& event, const std::string& payload) { services.events.emit(event, payload); },
            item_id, output);
    };
    runner.settings = [&services] { return settings_of(services); };
    runner.absolute_path = [](const std::string& stored) { return storage::to_absolute_path(stored); };
    actions::use_real_engines(runner);
    host.load_history = [](const std::string& history_id) { return history_service::get_clipboard_history_by_id(history_id); };
    return host;
}

}
