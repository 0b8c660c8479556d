#pragma once
// What choosing a saved item does: open its link or path, fill its template
// or form, run its command, request or scraper, or copy its image or text.
// A failure carries the failed step's text.
#include <optional>
#include <string>

#include "events/event_sink.hpp"
#include "models/shell_options.hpp"
#include "models/web_request_options.hpp"
#include "models/scraping_options.hpp"
#include "platform/clipboard.hpp"
#include "schema/item_row.hpp"
#include "services/actions/forms.hpp"
#include "services/actions/templates.hpp"
#include "services/requests/web_request.hpp"
#include "services/requests/web_scraping.hpp"
#include "services/settings/settings_reader.hpp"

namespace corvanta::actions {

// The saved items a run reads and writes; the program's are the database's.
class ItemRecords {
public:
    virtual ~ItemRecords() = default;

    virtual Result<schema::Item> load_item(const std::string& item_id) = 0;
    // Stores a run's output on the item with the time of the run; a failure
    // is not reported.
    virtual void store_output(const std::string& item_id, const std::string& output) = 0;
    // A stored image path made absolute.
    virtual std::string absolute_path(const std::string& stored) = 0;
};

// What a command, request, scraping or path item starts outside the program.
class Engines {
public:
    virtual ~Engines() = default;

    virtual Result<std::string> run_command(std::string_view command, const std::optional<models::ExecHomeDir>& home,
        const std::optional<models::OutputTemplate>& output_template, const std::optional<models::OutputRegexFilter>& filter) = 0;
    virtual Result<requests::WebRequestResponse> run_request(const models::HttpRequest& request) = 0;
    virtual Result<requests::WebScrapingResponse> run_scraping(const models::HttpScraping& scraping) = 0;
    // Opens a path or an application the way a file manager would.
    virtual Status open_path(std::string_view path, platform::Opener& opener) = 0;
};

// The real shell, opener and web engines.
Engines& real_engines();

// A template's read of the clipboard: its text, nothing when it cannot be read.
ClipboardTextReader clipboard_text_reader(platform::Clipboard& clipboard);

// What the runner reaches of the program; all of it outlives the run.
struct RunnerHost {
    ItemRecords& records;
    platform::Clipboard& clipboard;
    const settings::SettingsReader& settings;
    // A stored run output is announced here.
    events::EventSink& events;
    // Its clipboard writes go to `clipboard` too.
    FormDesktop desktop;
    Engines& engines;
};

// What a run that worked did: its result is on the clipboard (or a form
// typed its values), or it opened a link or an application.
enum class RunOutcome {
    Done,
    Opened,
};

// The answer the pages read: "ok", "link_or_app", or the failure's text.
std::string run_answer_text(const Result<RunOutcome>& ran);

Result<RunOutcome> run_item_action(const RunnerHost& host, const std::string& item_id, bool copy_from_menu);

// Puts the image file at a stored path on the clipboard, or the built-in
// picture when there is none or it cannot be read.
Status copy_image_file(const RunnerHost& host, const std::optional<std::string>& stored_path);

// Whether the runner took the form branch for this item (the form typed its
// own values, so no paste follows it).
bool runs_as_form(const schema::Item& item, bool copy_from_menu);

}
