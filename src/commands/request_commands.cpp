#include "commands/dispatcher.hpp"
#include "commands/pending.hpp"
#include "services/convert/format_convert.hpp"
#include "services/path_checks.hpp"

namespace corvanta::commands {

void add_request_commands(std::vector<CommandEntry>& table)
{
    const Form sync = Form::Sync, async = Form::Async;
    const InjectApp app {};
    using Text = Arg<std::string>;
    table.insert(table.end(), {
        pending("fetch_link_metadata", async, Text { "url" }, Arg<OptText> { "historyId" }, Arg<OptText> { "itemId" }, Arg<OptBool> { "isPreviewOnly" }),
        pending("fetch_link_track_metadata", async, Text { "url" }, Arg<std::optional<AnyJson>> { "previewMetadata" }, Arg<OptText> { "itemId" },
            Arg<OptText> { "historyId" }, Arg<OptBool> { "isPreviewOnly" }),
        pending("fetch_path_metadata", async, Text { "filePath" }, Text { "itemId" }, Arg<OptBool> { "forceUpdate" }),
        pending("validate_audio", async, Text { "urlOrPath" }),
        pending("download_audio", async, app, Text { "urlOrPath" }),
        pending("get_link_metadata_by_item_id", sync, Text { "itemId" }),
        pending("delete_link_metadata", sync, Arg<OptText> { "historyId" }, Arg<OptText> { "itemId" }),
        pending("copy_link_metadata_to_new_item_id", sync, Text { "metadataId" }, Text { "itemId" }),
        pending("run_web_request", async, Arg<AnyJson> { "request" }),
        pending("run_web_scraping", async, Arg<AnyJson> { "request" }),
        pending("run_shell_command", async, Text { "execCmd" }, Arg<std::optional<AnyJson>> { "execHomeDir" },
            Arg<std::optional<AnyJson>> { "outputTemplate" }, Arg<std::optional<AnyJson>> { "outputRegexFilter" }),
        { "format_convert", async, adapter([](const std::string& text, const std::string& type) { return convert::format_convert(text, type); },
            Text { "text" }, Text { "conversionType" }) },
        pending("open_path_or_app", sync, Text { "path" }),
        { "check_path", async, adapter(services::check_path, Text { "path" }) },
        { "path_type_check", async, adapter(services::path_type_check, Text { "path" }) },
        pending("send_error_report", async, Arg<AnyJson> { "report" }),
    });
}

}
