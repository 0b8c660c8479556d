/*
 * Registers the commands for link and audio metadata, web requests, scraping, shell runs, text
 * conversion, paths and error reports. An entry joins a command name and a form with an adapter,
 * whose descriptors name the page's arguments and fill the handler's parameters by position. The
 * handlers are thin: they pick the database, dialog, opener or grant hook out of Services and pass
 * it with the arguments to a service function. Web request and scraping results take one further
 * step and are serialized here.
 */
#include "commands/answer_records.hpp"
#include "commands/dispatcher.hpp"
#include "platform/opener.hpp"
#include "services/conversion/conversion_module.hpp"
#include "services/history/save_to_file.hpp"
#include "services/link_metadata/audio_commands.hpp"
#include "services/link_metadata/preview_fetch.hpp"
#include "services/link_metadata/rows.hpp"
#include "services/link_metadata/track_metadata.hpp"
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
ReplyAs<Response> ordered_reply(Result<Response> response)
{
    // The error's message is all the page gets; whatever else the error holds stops here.
    if (!response)
        return { Reply::reject(response.error().message) };
    // The dump settings give compact output (-1) and leave non-ASCII text unescaped (false).
    // Fetched text need not be valid UTF-8, and nlohmann's default strict handler throws on a bad
    // byte; `replace` writes U+FFFD instead, so one odd byte does not cost the whole answer.
    return { Reply::resolve(requests::to_json(*response).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) };
}

ReplyAs<requests::WebRequestResponse> run_web_request(const models::HttpRequest& request)
{
    // The template deduces the response type from this result, which must match the type named in
    // the return.
    return ordered_reply(requests::run_web_request(request));
}

ReplyAs<requests::WebScrapingResponse> run_web_scraping(const models::HttpScraping& request)
{
    return ordered_reply(requests::run_web_scraping(request));
}

Result<std::string> run_shell_command(const std::string& command, const std::optional<models::ExecHomeDir>& home,
    const std::optional<models::OutputTemplate>& output_template, const std::optional<models::OutputRegexFilter>& filter)
{
    // The `shell::` prefix is needed: this wrapper has the same name and parameters, so without it
    // the call would find the wrapper itself and recurse without end.
    return shell::run_shell_command(command, home, output_template, filter);
}

Status send_error_report(const nlohmann::json& report) { return shell::send_error_report(report); }

namespace links = link_metadata;
using models::LinkMetadata;

// Local audio files answered to a page may then be loaded by it.
ReplyAs<links::AudioValidation> validate_audio(const Services& services, const std::string& url_or_path)
{
    // The grant hook goes along as it is and may be empty when there is no page to grant files to.
    return reply_as<links::AudioValidation>(links::validate_audio(url_or_path, services.grant_local_file));
}

Result<std::string> download_audio(const Services& services, const std::string& url_or_path)
{
    // The download code gets just the dialog's `choose` member, so it needs no knowledge of
    // Services.
    return links::download_audio(url_or_path, services.save_file->choose);
}

Result<LinkMetadata> fetch_path_metadata(const Services& services, const std::string& file_path, const std::string& item_id, OptBool force)
{
    // The rows view is built anew for this call, because the handler is given Services and not the
    // `rows` copy that the lambdas below hold.
    return links::fetch_path_metadata(links::LinkRows(*services.database), file_path, item_id, force, services.grant_local_file);
}

}

// Several adapters capture `services` by reference, so the Services object must stay at its
// address for as long as the table can be called.
void add_request_commands(std::vector<CommandEntry>& table, Services& services)
{
    // The commands on stored link rows and open_path_or_app are Sync; the others in this table are
    // Async.
    const Form sync = Form::Sync, async = Form::Async;
    using Text = Arg<std::string>;
    // The lambdas capture this local by value, since it is gone once the function returns.
    const links::LinkRows rows(*services.database);
    // Descriptor order must follow the handler's parameters, and the compiler won't notice two
    // swapped descriptors of one type. The first two entries show it: fetch_link_metadata takes
    // historyId before itemId, fetch_link_track_metadata takes itemId first. An initializer list
    // gives const access to its elements, so the entries are copied into the table and their
    // captures must be copyable.
    table.insert(table.end(), {
        { "fetch_link_metadata", async,
            adapter([rows](const std::string& url, const OptText& history_id, const OptText& item_id, OptBool preview_only) {
                return links::fetch_link_metadata(rows, url, history_id, item_id, preview_only);
            }, Text { "url" }, Arg<OptText> { "historyId" }, Arg<OptText> { "itemId" }, Arg<OptBool> { "isPreviewOnly" }) },
        { "fetch_link_track_metadata", async,
            adapter([rows](const std::string& url, std::optional<LinkMetadata> preview, const OptText& item_id, const OptText& history_id,
                        OptBool preview_only) { return links::fetch_link_track_metadata(rows, url, std::move(preview), item_id, history_id, preview_only); },
                Text { "url" }, Arg<std::optional<LinkMetadata>> { "previewMetadata" }, Arg<OptText> { "itemId" }, Arg<OptText> { "historyId" },
                Arg<OptBool> { "isPreviewOnly" }) },
        { "fetch_path_metadata", async, adapter([&services](const std::string& path, const std::string& id, OptBool force) { return fetch_path_metadata(services, path, id, force); },
            PathArg { "filePath" }, Text { "itemId" }, Arg<OptBool> { "forceUpdate" }) },
        { "validate_audio", async, adapter([&services](const std::string& path) { return validate_audio(services, path); }, PathArg { "urlOrPath" }) },
        { "download_audio", async, adapter([&services](const std::string& path) { return download_audio(services, path); }, PathArg { "urlOrPath" }) },
        { "get_link_metadata_by_item_id", sync,
            adapter([rows](const std::string& item_id) { return rows.get_link_metadata_by_item_id(item_id); }, Text { "itemId" }) },
        { "delete_link_metadata", sync,
            adapter(ok_or_text([rows](const OptText& history_id, const OptText& item_id) { return rows.delete_link_metadata(history_id, item_id); }),
                Arg<OptText> { "historyId" }, Arg<OptText> { "itemId" }) },
        { "copy_link_metadata_to_new_item_id", sync,
            adapter([rows](const std::string& metadata_id, const std::string& item_id) {
                // Both ids are plain strings: the metadata to copy comes first, the item that
                // receives it second.
                return rows.copy_link_metadata_to_new_item_id(metadata_id, item_id);
            }, Text { "metadataId" }, Text { "itemId" }) },
        { "run_web_request", async, adapter(run_web_request, Arg<models::HttpRequest> { "request" }) },
        { "run_web_scraping", async, adapter(run_web_scraping, Arg<models::HttpScraping> { "request" }) },
        { "run_shell_command", async, adapter(run_shell_command, Text { "execCmd" }, Arg<std::optional<models::ExecHomeDir>> { "execHomeDir" },
            Arg<std::optional<models::OutputTemplate>> { "outputTemplate" }, Arg<std::optional<models::OutputRegexFilter>> { "outputRegexFilter" }) },
        { "format_convert", async, adapter([](const std::string& text, const std::string& type) { return conversion::format_convert(text, type); },
            Text { "text" }, Text { "conversionType" }) },
        { "open_path_or_app", sync, adapter([&services](const std::string& path) { return shell::open_path_or_app(path, *services.opener); }, PathArg { "path" }) },
        { "check_path", async, adapter(services::check_path, PathArg { "path" }) },
        { "path_type_check", async, adapter(services::path_type_check, PathArg { "path" }) },
        { "send_error_report", async, adapter(send_error_report, Arg<AnyJson> { "report" }) },
    });
}

}
