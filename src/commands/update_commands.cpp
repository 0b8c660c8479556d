// The update check, the signed download and install, and the direct
// download of the newest installer. Without an update server in the build
// a check finds nothing and the downloads say why.
#include "commands/answer_records.hpp"
#include "commands/dispatcher.hpp"
#include "platform/opener.hpp"
#include "services/updates/updater.hpp"

namespace corvanta::commands {

namespace {

// Shared by both download commands so that they refuse with the same text.
constexpr const char* not_configured = "Updates are not configured in this build";

}

void add_update_commands(std::vector<CommandEntry>& table, Services& services)
{
    const Form sync = Form::Sync, async = Form::Async;
    // The entries keep copies of these pointers. An updater put into Services after this point
    // would not be seen here.
    auto updater = services.updater;
    auto opener = services.opener.get();
    using Rid = Arg<std::int64_t>;
    table.insert(table.end(), {
        { "plugin:updater|check", async, adapter([updater]() -> ReplyAs<std::optional<UpdateAvailable>> {
            // JSON null is the empty form of the optional answer, so the page sees "no update" and
            // not a failure.
            if (!updater)
                return { Reply::resolve("null") };
            auto answer = updater->check();
            // The answer is already JSON and is passed on as text; a failed check rejects with its
            // message.
            return { answer ? Reply::resolve(answer->dump()) : Reply::reject(answer.error().message) };
        }), Access::MainAndHistory },
        { "plugin:updater|download_and_install", async, adapter([updater](std::int64_t rid) -> Status {
            if (!updater)
                return fail(not_configured);
            return updater->download_and_install(rid);
        }, Rid { "rid" }), Access::MainOnly },
        { "plugin:resources|close", sync, adapter([updater](std::int64_t rid) {
            // Without an updater, closing quietly does nothing, where the downloads fail.
            if (updater)
                updater->close(rid);
        }, Rid { "rid" }), Access::MainAndHistory },
        { "download_and_execute", async, adapter([updater, opener]() -> Result<std::string> {
            if (!updater)
                return fail(not_configured);
            // A failure returns here, so "ok" means the download and the opening both succeeded.
            TRY_STATUS(updater->download_and_open(*opener));
            return std::string("ok");
        }) },
    });
}

}
