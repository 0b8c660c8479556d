#pragma once
// What choosing a saved item does: open its link or path, fill its template
// or form, run its command, request or scraper, or copy its image or text.
// A failure carries the failed step's text.
#include <functional>
#include <optional>
#include <string>

#include "models/shell_options.hpp"
#include "models/web_request_options.hpp"
#include "models/scraping_options.hpp"
#include "schema/item_row.hpp"
#include "services/actions/forms.hpp"
#include "services/actions/templates.hpp"
#include "services/requests/web_request.hpp"
#include "services/requests/web_scraping.hpp"

namespace corvanta::actions {

// What the runner reaches of the program; the engines default to the real ones.
struct RunnerHost {
    std::function<Result<schema::Item>(const std::string& item_id)> load_item;
    // Stores a run's output on the item and tells the pages; failures are ignored.
    std::function<void(const std::string& item_id, const std::string& output)> store_output;
    ClipboardTextWriter write_text;
    ClipboardTextReader read_text;
    // Puts a picture (padded Base64) on the clipboard.
    std::function<Status(const std::string& base64)> write_base64_image;
    std::function<settings::SettingsMap()> settings;
    // The item's stored image path made absolute.
    std::function<std::string(const std::string& stored)> absolute_path;
    FormDesktop desktop;

    std::function<Result<std::string>(std::string_view, const std::optional<models::ExecHomeDir>&,
        const std::optional<models::OutputTemplate>&, const std::optional<models::OutputRegexFilter>&)>
        run_command;
    std::function<Result<requests::WebRequestResponse>(const models::HttpRequest&)> run_request;
    std::function<Result<requests::WebScrapingResponse>(const models::HttpScraping&)> run_scraping;
    // Opens a path or an application the way a file manager would.
    std::function<Status(std::string_view path, platform::Opener& opener)> open_path;
};

// What a run that worked did: its result is on the clipboard (or a form
// typed its values), or it opened a link or an application.
enum class RunOutcome {
    Done,
    Opened,
};

// The answer the pages read: "ok", "link_or_app", or the failure's text.
std::string run_answer_text(const Result<RunOutcome>& ran);

// The real shell, opener and web engines.
void use_real_engines(RunnerHost& host);

Result<RunOutcome> run_item_action(const RunnerHost& host, const std::string& item_id, bool copy_from_menu);

// Puts the image file at a stored path on the clipboard, or the built-in
// picture when there is none or it cannot be read.
Status copy_image_file(const RunnerHost& host, const std::optional<std::string>& stored_path);

// Whether the runner took the form branch for this item (the form typed its
// own values, so no paste follows it).
bool runs_as_form(const schema::Item& item, bool copy_from_menu);

}
