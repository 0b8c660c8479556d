#include "commands/dispatcher.hpp"
#include "commands/pending.hpp"
#include "services/convert/format_convert.hpp"
#include "services/path_checks.hpp"
#include "services/requests/web_request.hpp"
#include "services/requests/web_scraping.hpp"
#include "services/shell/error_report.hpp"
#include "services/shell/open_path.hpp"
#include "services/shell/shell_command.hpp"

namespace corvanta::commands {

namespace {

// Request and scraping answers keep their fixed key order.
template<typename Response>
Reply ordered_reply(Result<Response> response)
{
    if (!response)
        return Reply::reject(response.error().message);
    return Reply::resolve(requests::to_json(*response).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

Reply run_web_request(const models::HttpRequest& request) { return ordered_reply(requests::run_web_request(request)); }

Reply run_web_scraping(const models::HttpScraping& request) { return ordered_reply(requests::run_web_scraping(request)); }

Result<std::string> run_shell_command(const std::string& command, const std::optional<models::ExecHomeDir>& home,
    const std::optional<models::OutputTemplate>& output_template, const std::optional<models::OutputRegexFilter>& filter)
{
    return shell::run_shell_command(command, home, output_template, filter);
}

Status open_path_or_app(const std::shared_ptr<platform::Opener>& opener, const std::string& path)
{
    return shell::open_path_or_app(path, *opener);
}

Status send_error_report(const nlohmann::json& report) { return shell::send_error_report(report); }

}

void add_request_commands(std::vector<CommandEntry>& table)
{
    const Form sync = Form::Sync, async = Form::Async;
    const InjectApp app {};
    using Text = Arg<std::string>;
    table.insert(table.end(), {
        pending("fetch_link_metadata", async, Text { "url" }, Arg<OptText> { "historyId" }, Arg<OptText> { "itemId" }, Arg<OptBool> { "isPreviewOnly" }),
        pending("fetch_link_track_metadata", async, Text { "url" }, Arg<std::optional<AnyJson>> { "previewMetadata" }, Arg<OptText> { "itemId" },
            Arg<OptText> { "historyId" }, Arg<OptBool> { "isPreviewOnly" }),
        pending("fetch_path_metadata", async, PathArg { "filePath" }, Text { "itemId" }, Arg<OptBool> { "forceUpdate" }),
        pending("validate_audio", async, PathArg { "urlOrPath" }),
        pending("download_audio", async, app, PathArg { "urlOrPath" }),
        pending("get_link_metadata_by_item_id", sync, Text { "itemId" }),
        pending("delete_link_metadata", sync, Arg<OptText> { "historyId" }, Arg<OptText> { "itemId" }),
        pending("copy_link_metadata_to_new_item_id", sync, Text { "metadataId" }, Text { "itemId" }),
        { "run_web_request", async, adapter(run_web_request, Arg<models::HttpRequest> { "request" }) },
        { "run_web_scraping", async, adapter(run_web_scraping, Arg<models::HttpScraping> { "request" }) },
        { "run_shell_command", async, adapter(run_shell_command, Text { "execCmd" }, Arg<std::optional<models::ExecHomeDir>> { "execHomeDir" },
            Arg<std::optional<models::OutputTemplate>> { "outputTemplate" }, Arg<std::optional<models::OutputRegexFilter>> { "outputRegexFilter" }) },
        { "format_convert", async, adapter([](const std::string& text, const std::string& type) { return convert::format_convert(text, type); },
            Text { "text" }, Text { "conversionType" }) },
        { "open_path_or_app", sync, adapter(open_path_or_app, InjectState<platform::Opener> { "opener" }, PathArg { "path" }) },
        { "check_path", async, adapter(services::check_path, PathArg { "path" }) },
        { "path_type_check", async, adapter(services::path_type_check, PathArg { "path" }) },
        { "send_error_report", async, adapter(send_error_report, Arg<AnyJson> { "report" }) },
    });
}

}
