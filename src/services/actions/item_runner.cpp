/*
 * Runs a saved item by loading its row, picking one branch from its flags and handing it to that
 * branch's function. Text-producing branches end in write_or_report, and the command, scraping and
 * request branches also keep their output on the item and announce the change. Outside effects go
 * through the RunnerHost, so records, clipboard, engines and waits can be replaced by the caller.
 * Failures travel back as a Result whose text run_answer_text passes on to the pages.
 */
#include "services/actions/item_runner.hpp"

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "clipboard/clipboard_service.hpp"
#include "events/events.hpp"
#include "models/records_json.hpp"
#include "services/actions/date_placeholders.hpp"
#include "services/actions/image_not_found.hpp"
#include "services/shell/open_path.hpp"
#include "services/shell/shell_command.hpp"
#include "services/text/base64.hpp"
#include "services/text/clip_text.hpp"
#include "services/text/unicode.hpp"
#include "support/files.hpp"
#include "support/log.hpp"

namespace corvanta::actions {

namespace {

using Json = nlohmann::json;

bool set(const std::optional<bool>& flag) { return flag.value_or(false); }

// An error text with the user name and password of every address in it
// removed, so credentials never reach standard error.
std::string without_user_info(std::string text)
{
    for (size_t scheme = text.find("://"); scheme != std::string::npos; scheme = text.find("://", scheme + 3)) {
        const size_t start = scheme + 3;
        const size_t end = std::min(text.find_first_of("/?#\"' \t\r\n", start), text.size());
        // Searching backwards finds the last "@" before the end, so a password that itself holds
        // an "@" is removed whole. The search may also run back past this address, which is why
        // the position is checked against start.
        const size_t at = text.rfind('@', end);
        if (at != std::string::npos && at >= start && at < end)
            text.erase(start, at + 1 - start);
    }
    return text;
}

using Ran = Result<RunOutcome>;

// Writes the text; a failure is reported and becomes the runner's answer.
Ran write_or_report(const RunnerHost& host, const std::string& text)
{
    if (auto written = host.clipboard.write_text(text); !written)
        return clipboard::report_clipboard_write_error(written.error());
    return RunOutcome::Done;
}

// Stores the output (a failed run as "[Err]" and its error), then tells every page.
void store_output(const RunnerHost& host, const std::string& item_id, const std::string& output)
{
    // Storing comes before the event, so a page that reloads on the event can find the new output.
    host.records.store_output(item_id, output);
    host.events.emit(std::string(events::clips_update), std::string(events::clips_update_payload));
}

// Copies a run's output and stores it only once it is on the clipboard.
Ran copy_and_store(const RunnerHost& host, const std::string& item_id, const std::string& output)
{
    // TRY leaves here when the clipboard write fails, so the item keeps its earlier output and no
    // event is sent.
    auto written = TRY(write_or_report(host, output));
    store_output(host, item_id, output);
    return written;
}

Ran open_link(const RunnerHost& host, const schema::Item& item)
{
    if (!item.value)
        return fail(ErrorKind::Invalid, "Url path is not valid");
    if (auto opened = host.desktop.opener.open_uri(text::ensure_link_scheme(*item.value)); !opened)
        return fail("Failed to open url: " + opened.error().message);
    return RunOutcome::Opened;
}

Ran open_path(const RunnerHost& host, const schema::Item& item)
{
    if (!item.value)
        return fail(ErrorKind::Invalid, "App path is not valid");
    // Decided by what the path is; a value is never handed to a shell.
    if (auto opened = host.engines.open_path(*item.value, host.desktop.opener); !opened)
        return fail("Failed to open app path: " + opened.error().message);
    return RunOutcome::Opened;
}

Ran fill_template(const RunnerHost& host, const schema::Item& item)
{
    if (!item.form_template_options)
        return fail(ErrorKind::Invalid, "Template options are not provided");
    auto options = models::from_json_text<models::FormTemplateOptions>(*item.form_template_options);
    if (!options) {
        log::err("Failed to deserialize template options: " + options.error().message);
        return fail(ErrorKind::Invalid, "Template options are not valid");
    }
    // One settings snapshot serves both the fill and the global pass below, so a change made in
    // between cannot mix old and new values.
    auto settings = host.settings.current();
    // The false means this is no preview, so a masked clipboard option is filled with the real
    // clipboard text.
    auto filled = run_template_fill(settings, item.value, options->template_options, false, clipboard_text_reader(host.clipboard));
    if (!filled) {
        log::err("Failed to fill template: " + filled.error().message);
        return fail("Failed to fill template");
    }
    return write_or_report(host, apply_global_templates(*filled, settings));
}

Ran fill_form(const RunnerHost& host, const schema::Item& item)
{
    if (!item.form_template_options)
        return fail(ErrorKind::Invalid, "Form options are not valid");
    auto options = models::from_json_text<models::FormTemplateOptions>(*item.form_template_options);
    // Options that do not parse fall back to a default FormOptions rather than failing, unlike in
    // fill_template. A failed step of the form is returned with its own text.
    TRY_STATUS(run_form_fill(options ? options->form_options : models::FormOptions {}, host.desktop));
    return RunOutcome::Done;
}

Ran run_command(const RunnerHost& host, const schema::Item& item)
{
    if (!item.value)
        return fail(ErrorKind::Invalid, "Command is not valid");
    auto options = models::read_command_item_options(item.request_options);
    auto output = host.engines.run_command(*item.value, options.exec_home_dir, options.output_template, options.output_regex_filter);
    if (!output) {
        // The engine's full message goes to the stored output, while the caller gets a fixed text.
        store_output(host, item.item_id, "[Err]" + output.error().message);
        return fail("Command execution failed");
    }
    return copy_and_store(host, item.item_id, *output);
}

// The stored definition with "url" set to the item's value; the item keeps its own.
std::optional<std::string> patched_definition(const schema::Item& item, bool scraping)
{
    if (!item.request_options || !item.value)
        return std::nullopt;
    // Parsing with exceptions turned off yields a discarded value for broken JSON. That is not an
    // object either, so broken text and a stored array both become an empty object that then holds
    // just the url.
    Json definition = Json::parse(*item.request_options, nullptr, false);
    if (!definition.is_object())
        definition = Json::object();
    definition["url"] = *item.value;
    // Scraping drops the stored headers before the definition is parsed, while a plain request
    // keeps them.
    if (scraping)
        definition.erase("headers");
    // The replace handler swaps invalid UTF-8 bytes for the replacement character; the default
    // handler would throw on an item value holding such bytes.
    return definition.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The definition to send, after the one-second pause before every web run;
// the failure is the runner's.
template<typename Definition>
Result<Definition> prepare(const RunnerHost& host, const schema::Item& item, bool scraping, const char* missing, const char* unparsable)
{
    // A missing definition or value fails at once, without the pause. One that is present but does
    // not parse fails after it.
    auto definition = patched_definition(item, scraping);
    if (!definition)
        return fail(ErrorKind::Invalid, missing);
    host.desktop.keyboard.sleeper.sleep(std::chrono::seconds(1));
    auto parsed = models::from_json_text<Definition>(*definition);
    if (!parsed)
        return fail(ErrorKind::Invalid, unparsable);
    return parsed;
}

Ran run_scraping(const RunnerHost& host, const schema::Item& item)
{
    auto scraping = TRY(prepare<models::HttpScraping>(host, item, true, "Scraping options are not valid", "Failed to parse scraping options"));
    auto response = host.engines.run_scraping(scraping);
    if (!response) {
        log::err("Web scraping failed: " + without_user_info(response.error().message));
        store_output(host, item.item_id, "[Err]" + response.error().message);
        return fail("Web scraping failed");
    }
    // The scraped part is preferred, and the whole body is used when there is none.
    return copy_and_store(host, item.item_id, response->scrapped_body.value_or(response->body));
}

Ran run_request(const RunnerHost& host, const schema::Item& item)
{
    auto request = TRY(prepare<models::HttpRequest>(host, item, false, "Request is no valid", "Failed to parse request options"));
    auto response = host.engines.run_request(request);
    if (!response) {
        log::err("Web request failed: " + without_user_info(response.error().message));
        store_output(host, item.item_id, "[Err]" + response.error().message);
        return fail("Web request failed");
    }
    // The filtered body is chosen before the status is looked at, so an error answer is stored in
    // its filtered form too.
    std::string output = response->filtered_body.value_or(response->body);
    // The request itself worked here, but the server refused it. A 404 with the body "gone" is
    // stored as "[Err]gone" and leaves the clipboard as it was, while a 302 would be copied like a
    // success.
    if (response->status >= 400) {
        store_output(host, item.item_id, "[Err]" + output);
        return fail("Web request failed");
    }
    return copy_and_store(host, item.item_id, output);
}

Ran copy_image(const RunnerHost& host, const schema::Item& item)
{
    // An item without an image path still succeeds, because copy_image_file then uses the built-in
    // picture.
    TRY_STATUS(copy_image_file(host, item.image_path_full_res));
    return RunOutcome::Done;
}

Ran copy_text(const RunnerHost& host, const schema::Item& item)
{
    if (!item.value)
        return fail(ErrorKind::Invalid, "Item is not valid");
    std::string value = *item.value;
    // Text made of white space alone skips the tag stripping and goes on unchanged.
    if (!text::trim_white_space(value).empty())
        value = text::strip_formatting_tags(value);
    auto settings = host.settings.current();
    // Global templates run before the date pass, so that pass also sees text brought in by a
    // global's value. Code items get the globals but skip the date pass.
    value = apply_global_templates(value, settings);
    if (!set(item.is_code))
        value = apply_date_placeholders(value, settings, {});
    return write_or_report(host, value);
}

enum class Branch { Link, Path, Template, Form, Command, Scraping, Request, Image, Text };

// The first matching flag wins, so the order of the tests matters: an item marked as both template
// and command is a template. Links and paths open just when chosen from the menu. Otherwise they
// fall through to the later flags, and a plain link ends as Text, which copies its address.
Branch branch_of(const schema::Item& item, bool copy_from_menu)
{
    if (set(item.is_link) && copy_from_menu)
        return Branch::Link;
    if (set(item.is_path) && copy_from_menu)
        return Branch::Path;
    if (set(item.is_template))
        return Branch::Template;
    if (set(item.is_form))
        return Branch::Form;
    if (set(item.is_command))
        return Branch::Command;
    if (set(item.is_web_scraping))
        return Branch::Scraping;
    if (set(item.is_web_request))
        return Branch::Request;
    // Comparing the optional with false needs a stored false. An image whose is_link is absent
    // does not match and is handled as Text.
    if (set(item.is_image) && item.is_link == false)
        return Branch::Image;
    return Branch::Text;
}

}

std::string run_answer_text(const Result<RunOutcome>& ran)
{
    // The failure text is passed on as it is, without its kind, so it is what the page receives.
    if (!ran)
        return ran.error().message;
    return *ran == RunOutcome::Opened ? "link_or_app" : "ok";
}

ClipboardTextReader clipboard_text_reader(platform::Clipboard& clipboard)
{
    // The lambda holds a reference, so the clipboard must outlive the returned reader.
    return [&clipboard]() -> std::optional<std::string> {
        auto text = clipboard::read_text(clipboard);
        return text ? std::optional<std::string>(std::move(*text)) : std::nullopt;
    };
}

Engines& real_engines()
{
    class RealEngines final : public Engines {
    public:
        Result<std::string> run_command(std::string_view command, const std::optional<models::ExecHomeDir>& home,
            const std::optional<models::OutputTemplate>& output_template, const std::optional<models::OutputRegexFilter>& filter) override
        {
            return shell::run_shell_command(command, home, output_template, filter);
        }
        Result<requests::WebRequestResponse> run_request(const models::HttpRequest& request) override { return requests::run_web_request(request); }
        Result<requests::WebScrapingResponse> run_scraping(const models::HttpScraping& scraping) override
        {
            return requests::run_web_scraping(scraping);
        }
        Status open_path(std::string_view path, platform::Opener& opener) override { return shell::open_path_or_app(path, opener); }
    };
    // Built on the first call and shared by later ones; the language makes that first construction
    // safe between threads. The class has no fields, so calls share no state through it.
    static RealEngines engines;
    return engines;
}

Status copy_image_file(const RunnerHost& host, const std::optional<std::string>& stored_path)
{
    // The built-in picture is the starting value and is replaced once the file has been read. A
    // failed read is therefore logged but does not fail the copy.
    std::string base64 = image_not_found_png_base64();
    if (stored_path) {
        auto bytes = read_whole_file(host.records.absolute_path(*stored_path));
        if (bytes)
            base64 = text::base64_encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        else
            log::err("Failed to read image from path: " + bytes.error().message);
    }
    if (auto written = clipboard::write_base64_image(host.clipboard, base64); !written) {
        log::err("Failed to write image to clipboard: " + written.error().message);
        // The error's kind is kept for the caller, while its detail goes to the log.
        return fail(written.error().kind, "Failed to write image to clipboard");
    }
    return {};
}

// Uses the same branch_of as the run itself, so the answer matches the branch taken as long as the
// item's flags and copy_from_menu are the same in both calls.
bool runs_as_form(const schema::Item& item, bool copy_from_menu) { return branch_of(item, copy_from_menu) == Branch::Form; }

Result<RunOutcome> run_item_action(const RunnerHost& host, const std::string& item_id, bool copy_from_menu)
{
    // Whatever stops the load is reported to the caller as NotFound; the actual reason is in the
    // log.
    auto item = host.records.load_item(item_id);
    if (!item) {
        log::err("Failed to find item: " + item.error().message);
        return fail(ErrorKind::NotFound, "Item not found");
    }
    switch (branch_of(*item, copy_from_menu)) {
    case Branch::Link: return open_link(host, *item);
    case Branch::Path: return open_path(host, *item);
    case Branch::Template: return fill_template(host, *item);
    case Branch::Form: return fill_form(host, *item);
    case Branch::Command: return run_command(host, *item);
    case Branch::Scraping: return run_scraping(host, *item);
    case Branch::Request: return run_request(host, *item);
    case Branch::Image: return copy_image(host, *item);
    case Branch::Text: return copy_text(host, *item);
    }
    // The switch returns for each named branch, so this line is reached just by a value outside
    // the enum.
    return fail(ErrorKind::Invalid, "Item is not valid");
}

}
