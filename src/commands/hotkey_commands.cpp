// The hotkey commands: thin bodies over the hotkey service, which exists once
// the program has a display. `set_hotkey` and `clear_hotkey` reject with a
// problem name only.
#include "commands/answer_records.hpp"
#include "commands/dispatcher.hpp"
#include "hotkeys/hotkey_service.hpp"

namespace corvanta::commands {

void add_hotkey_commands(std::vector<CommandEntry>& table, Services& services)
{
    const Form async = Form::Async;
    const Loaded<hotkeys::HotkeyService> hotkeys { &services.hotkeys, "hotkeys" };
    const Arg<hotkeys::HotkeyAction> action { "action" };
    using Service = std::shared_ptr<hotkeys::HotkeyService>;
    table.insert(table.end(), {
        // The list goes out as the JSON array it already is, not as a text.
        { "get_hotkeys", async, adapter([](Service service) {
            return reply_as<std::vector<hotkeys::HotkeyInfo>>(service->get_hotkeys());
        }, hotkeys) },
        { "set_hotkey", async, adapter([](hotkeys::HotkeyAction chosen, const models::RecordedKeys& keys, Service service) {
            return service->set_hotkey(chosen, keys);
        }, action, Arg<models::RecordedKeys> { "keys" }, hotkeys) },
        { "clear_hotkey", async, adapter([](hotkeys::HotkeyAction chosen, Service service) {
            return service->clear_hotkey(chosen);
        }, action, hotkeys) },
        { "start_recording_hotkey", async, adapter([](const std::string& window, Service service) {
            return service->start_recording_hotkey(window);
        }, InjectWindow {}, hotkeys) },
        { "stop_recording_hotkey", async, adapter([](const std::string& window, Service service) {
            return service->stop_recording_hotkeys(window);
        }, InjectWindow {}, hotkeys) },
    });
}

}
