/*
 * Stands in for what a copy or paste reaches, so a test can run it and read back its effects.
 * FakeCopyDesktop owns one of each fake and wires them into `host`; code given that host writes
 * into the same public members the test looks at. A test fills the maps and results first, then
 * acts, then reads the recorded vectors. One FakeRecords serves as both the item records and the
 * history entries.
 */
#pragma once
// What the item runner and the copy bodies reach, as fakes: items and history
// entries in maps, engines that record their calls and answer what a test
// sets, the platform's fake clipboard, settings in a map and recorded events.
#include "platform/fake/fake_clipboard.hpp"
#include "platform/keys.hpp"
#include "platform/opener.hpp"
#include "services/actions/copy_paste.hpp"
#include "services/images/image.hpp"
#include "services/text/base64.hpp"
#include "support/fake_capabilities.hpp"

#include <map>
#include <mutex>

namespace corvanta::testing {

// The lock covers the methods, not the public maps, which tests touch directly. Fill them before
// work on another thread starts and read them after it ends.
class FakeRecords final : public actions::ItemRecords, public actions::HistoryEntries {
public:
    Result<schema::Item> load_item(const std::string& id) override
    {
        std::lock_guard lock(m_mutex);
        // `at` throws on an unknown id, so the check turns that case into a failed Result.
        if (!items.contains(id))
            return fail("Record not found");
        return items.at(id);
    }
    void store_output(const std::string& id, const std::string& output) override
    {
        std::lock_guard lock(m_mutex);
        // Appends without touching `items`: storing twice for one id leaves two pairs, and
        // load_item still returns the item as the test set it.
        stored.emplace_back(id, output);
    }
    std::string absolute_path(const std::string& stored_path) override { return stored_path; }
    std::optional<models::ClipboardHistory> find(const std::string& id) override
    {
        std::lock_guard lock(m_mutex);
        if (!history.contains(id))
            return std::nullopt;
        return history.at(id);
    }

    std::map<std::string, schema::Item> items;
    std::map<std::string, models::ClipboardHistory> history;
    std::vector<std::pair<std::string, std::string>> stored;

private:
    std::mutex m_mutex;
};

// Calls are recorded before the preset result is returned, so a test that sets a failure still
// sees that the engine was asked. Unlike FakeRecords there is no lock, so calls must not overlap.
class FakeEngines final : public actions::Engines {
public:
    Result<std::string> run_command(std::string_view command, const std::optional<models::ExecHomeDir>&,
        const std::optional<models::OutputTemplate>&, const std::optional<models::OutputRegexFilter>&) override
    {
        // Home folder, template and filter are ignored: command_result comes back exactly as set.
        commands.emplace_back(command);
        return command_result;
    }
    Result<requests::WebRequestResponse> run_request(const models::HttpRequest& request) override
    {
        requests.push_back(request);
        return request_result;
    }
    Result<requests::WebScrapingResponse> run_scraping(const models::HttpScraping& scraping) override
    {
        scrapings.push_back(scraping);
        return scraping_result;
    }
    Status open_path(std::string_view path, platform::Opener&) override
    {
        // The opener passed in is not used, so a path opened here shows up in opened_paths and not
        // in the fake opener.
        opened_paths.emplace_back(path);
        return {};
    }

    std::vector<std::string> commands;
    std::vector<std::string> opened_paths;
    std::vector<models::HttpRequest> requests;
    std::vector<models::HttpScraping> scrapings;
    Result<std::string> command_result = std::string("out");
    Result<requests::WebRequestResponse> request_result = requests::WebRequestResponse { "body", std::nullopt, 200, std::nullopt, "text/plain" };
    Result<requests::WebScrapingResponse> scraping_result = requests::WebScrapingResponse { "page", std::string("Nothing found"), 200, 0, std::nullopt };
};

// A copy host on fakes; the clipboard holds the text "clip".
struct FakeCopyDesktop {
    FakeCopyDesktop() { clipboard.copy({ .text = "clip" }); }
    // The lambda inside `host` captures `this`; in a copy it would still write to the first
    // object's clipboard.
    FakeCopyDesktop(const FakeCopyDesktop&) = delete;

    // The texts written to the clipboard, in order.
    std::vector<std::string> texts() const { return clipboard.written_texts(); }
    // Every later clipboard text write fails with "owner lost".
    void refuse_writes() { clipboard.fail_next(platform::FakeOperation::WriteText, Error("owner lost"), 1000); }

    FakeRecords records;
    FakeEngines engines;
    platform::FakeClipboard clipboard;
    FakeSettings settings;
    RecordingEvents events;
    platform::FakeKeyboard keyboard;
    platform::FakeOpener opener;
    // Must stay below the fakes: members are initialised in declaration order, and this one is
    // built from those above it.
    actions::CopyHost host {
        .runner = {
            .records = records,
            .clipboard = clipboard,
            .settings = settings,
            .events = events,
            .desktop = { { keyboard, keyboard }, opener, [this](std::string_view text) { return clipboard.write_text(text); } },
            .engines = engines,
        },
        .history = records,
    };
};

// The PNG a Base64 picture goes onto the clipboard as.
inline platform::Bytes clipboard_png_of(std::string_view base64)
{
    // The picture is decoded to pixels and encoded again, so the result is what encode_png makes
    // of it, which need not equal the bytes held in the Base64 text.
    auto bytes = text::base64_decode(base64).value();
    return images::encode_png(images::decode_rgba(bytes).value()).value();
}

}
