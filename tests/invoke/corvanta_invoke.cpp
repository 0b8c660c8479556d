// corvanta-invoke: runs commands through the program's own start-up data path
// and dispatcher on a given data folder, one JSON request per line in, one
// JSON reply per line out. A developer and test tool; never installed.
#ifdef CORVANTA_INVOKE_SHELL_ROWS
#include "app_windows/plugin_commands.hpp"
#endif
#include "commands/dispatcher.hpp"
#include "commands/page_map.hpp"
#include "db/database.hpp"
#include "invoke_desktop.hpp"
#include "main/setup.hpp"
#include "cron_jobs/cron_jobs.hpp"
#include "platform/fake/fake_dialogs.hpp"
#include "platform/fake/fake_secrets.hpp"
#include "platform/opener.hpp"
#include "services/history/history.hpp"
#include "services/history/save_to_file.hpp"
#include "services/items/items.hpp"
#include "services/settings/settings_export.hpp"
#include "services/settings/translations.hpp"
#include "support/json_depth.hpp"
#include "support/log.hpp"

#include <cerrno>
#include <fstream>
#include <future>
#include <iostream>
#include <mutex>
#include <span>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace {

// Writes the pages' command map, record types and setting names into the folder.
int write_page_files(const corvanta::commands::Dispatcher& dispatcher, const std::filesystem::path& folder)
{
    auto map = corvanta::commands::write_page_map(dispatcher.entries());
    const std::pair<const char*, const std::string*> files[] = {
        { "page_map.generated.ts", &map.commands },
        { "records.generated.ts", &map.records },
        { "setting_keys.generated.ts", &map.settings },
    };
    for (const auto& [name, text] : files) {
        std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
        if (!(file << *text) || !file.flush()) {
            corvanta::log::err("cannot write " + (folder / name).string());
            return 1;
        }
    }
    return 0;
}

// The shell's own plugin calls belong in the pages' map too; here there is
// no shell, so they would only answer that they are not available.
std::span<const corvanta::commands::CommandFamily> shell_rows()
{
#ifdef CORVANTA_INVOKE_SHELL_ROWS
    static const corvanta::commands::CommandFamily families[] = {
        corvanta::app_windows::shell_plugin_commands([]() -> corvanta::app_windows::Shell* { return nullptr; }),
    };
    return families;
#else
    return {};
#endif
}

int usage()
{
    corvanta::log::err("usage: corvanta-invoke --data-dir DIR | --list-commands | --page-map DIR  (requests on stdin: {\"cmd\": NAME, \"args\": {...}})");
    return 2;
}

// Replies and events go to a descriptor of their own: standard output as it
// was at start. Descriptor 1 then points at standard error, so whatever else
// the commands print cannot break the one-JSON-per-line output.
class ReplyStream {
public:
    ReplyStream() : m_descriptor(::dup(STDOUT_FILENO))
    {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        corvanta::log::set_out_descriptor(STDERR_FILENO);
    }
    ~ReplyStream() { ::close(m_descriptor); }

    void write_line(const nlohmann::json& value) { write_text(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); }

    // One line as given (a reply exactly as the command wrote it).
    void write_text(std::string line)
    {
        line += "\n";
        std::lock_guard lock(m_mutex);
        for (std::size_t done = 0; done < line.size();) {
            ssize_t written = ::write(m_descriptor, line.data() + done, line.size() - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return;
            done += std::size_t(written);
        }
    }

private:
    int m_descriptor;
    std::mutex m_mutex;
};

// Events the commands send are written as their own lines, so tests can
// check them beside the replies.
class PrintingEvents : public corvanta::events::EventSink {
public:
    explicit PrintingEvents(ReplyStream& out) : m_out(out) {}
    void emit(const std::string& event, const std::string& payload) override { print(event, payload, ""); }
    void emit_to(const std::string& label, const std::string& event, const std::string& payload) override { print(event, payload, label); }

private:
    void print(const std::string& event, const std::string& payload, const std::string& target)
    {
        nlohmann::json line = { { "event", event }, { "payload", nlohmann::json::parse(payload, nullptr, false) } };
        if (!target.empty())
            line["target"] = target;
        m_out.write_line(line);
    }
    ReplyStream& m_out;
};

std::string error_line(const std::string& text)
{
    nlohmann::json line = { { "err", text } };
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The reply line: a resolved reply's JSON text exactly as the command wrote
// it (key order included), or the rejection text.
std::string handle(corvanta::commands::Dispatcher& dispatcher, corvanta::invoke::Journal& journal, ReplyStream& out, const std::string& line)
{
    // Parsing is iterative, but copying the value is not: refuse deep texts first.
    if (corvanta::json_too_deep_at(line, corvanta::max_record_nesting))
        return error_line("invalid request: nested deeper than " + std::to_string(corvanta::max_record_nesting) + " levels");
    nlohmann::json request;
    try {
        request = nlohmann::json::parse(line);
    } catch (const std::exception& error) {
        return error_line(std::string("invalid request: ") + error.what());
    }
    if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string())
        return error_line("invalid request: expected {\"cmd\": NAME, \"args\": {...}}");
    std::promise<corvanta::commands::Reply> replied;
    corvanta::commands::CommandRequest call;
    call.name = request["cmd"].get<std::string>();
    call.args = request.value("args", nlohmann::json::object());
    call.window_label = request.value("window", "main");
    call.respond = [&](corvanta::commands::Reply reply) { replied.set_value(std::move(reply)); };
    if (!dispatcher.dispatch(std::move(call)))
        return error_line(corvanta::commands::command_not_found(request["cmd"].get<std::string>()));
    auto reply = replied.get_future().get();
    // What the fake desktop did for this request comes before its reply.
    for (const auto& done : journal.take())
        out.write_line(done);
    if (!reply.ok)
        return error_line(reply.value);
    return "{\"ok\":" + reply.value + "}";
}

}

int main(int argc, char** argv)
{
    ReplyStream out;
    PrintingEvents events(out);
    // A save or an export asks no one: the fake dialog cancels.
    auto dialogs = std::make_shared<corvanta::platform::FakeDialogs>();
    dialogs->cancel_saves();
    // Clipboard, keys, opener and save dialog only record what they are asked.
    auto journal = std::make_shared<corvanta::invoke::Journal>();
    auto desktop = corvanta::invoke::make_fake_desktop(journal);
    auto database = std::make_shared<corvanta::db::Database>();
    auto history = corvanta::history_service::History::create(database);
    corvanta::commands::Services services {
        .events = events,
        .database = database,
        .dialogs = dialogs,
        // Secrets stay in this process: the tool never touches the desktop's store.
        .secrets = std::make_shared<corvanta::platform::FakeSecretStore>(),
        .opener = desktop.opener,
        .save_file = desktop.save_file,
        .settings_export = std::make_shared<corvanta::settings::SettingsExportHost>(corvanta::settings::SettingsExportHost { dialogs, "dev" }),
        .history = history,
        .items = std::make_shared<corvanta::items_service::Items>(*database, history->clock()),
        .translator = std::make_shared<corvanta::translations::Translator>(),
        .cron_jobs = std::make_shared<corvanta::cron_jobs::CronJobs>(history),
    };
    if (argc == 2 && std::string(argv[1]) == "--list-commands") {
        for (const auto& entry : corvanta::commands::Dispatcher(services).entries())
            out.write_line(std::string(entry.name));
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--page-map")
        return write_page_files(corvanta::commands::Dispatcher(services, shell_rows()), argv[2]);
    if (argc != 3 || std::string(argv[1]) != "--data-dir")
        return usage();
    std::filesystem::path folder = argv[2];
    desktop.install(services);
    if (auto ready = corvanta::startup::setup_app_data({ folder, folder }, services); !ready) {
        corvanta::log::err(ready.error().message);
        return 1;
    }
    corvanta::commands::Dispatcher dispatcher(services);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        out.write_text(handle(dispatcher, *journal, out, line));
    }
    return 0;
}
