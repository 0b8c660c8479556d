// The history commands: arguments by key, then a history body or a history
// service operation; what a failure becomes is decided here per command.
#include "commands/dispatcher.hpp"
#include "services/history/bodies.hpp"
#include "services/history/capture.hpp"
#include "services/history/changes.hpp"
#include "services/history/listing.hpp"
#include "services/history/save_to_file.hpp"
#include "services/settings/app_settings.hpp"

namespace corvanta::commands {

namespace {

namespace bodies = history_bodies;
namespace service = history_service;
using models::ClipboardHistory;
using models::ClipboardHistoryWithLinkMetadata;
using models::DateTime;
using models::UpdatedHistoryData;
using Store = std::shared_ptr<settings::AppSettings>;
using OptInt = std::optional<std::int64_t>;

// Drops the error, so a page cannot tell a failed read from a list without rows.
template<typename T>
std::vector<T> or_empty(Result<std::vector<T>> rows) { return rows ? std::move(*rows) : std::vector<T> {}; }

// All rows here are Async, so the bodies run on workers and a slow listing does not hold up the
// thread that dispatches.
std::vector<CommandEntry> list_commands(Services& services)
{
    // Keeps the address of the settings slot rather than a copy of the store. Each body receives
    // the store as a shared_ptr by value, which keeps it alive for as long as the body runs on its
    // worker.
    const Loaded<settings::AppSettings> settings { &services.settings, "appSettings" };
    const Form async = Form::Async;
    // Taken once while the table is built and copied into the closures as a raw pointer, so the
    // history object must stay the same one for as long as the entries exist.
    auto history = services.history.get();
    // Hands the body a callback for its events, so the body can announce a change without knowing
    // the event service. Both closures refer to the services, which are read at call time.
    auto set_history_limit = [&services](Store store, std::int32_t limit) {
        return bodies::set_history_limit(*services.history, *store, limit, [&services](const std::string& event, const std::string& payload) {
            services.events.emit(event, payload);
        });
    };
    // A missing asImage or asMp3 counts as false. The dialog is captured as a raw pointer under
    // the same lifetime rule as the history.
    auto save_to_file = [history, dialog = services.save_file.get()](const std::string& history_id, OptBool as_image, OptBool as_mp3) {
        return service::save_to_file_history_item(history->database(), history_id, as_image.value_or(false), as_mp3.value_or(false), *dialog);
    };
    // The Arg list of each row must follow the order of its body's parameters. The settings stand
    // where the body takes its store: first in get_clipboard_history, last in the two filter
    // searches. Moving a parameter means moving its Arg too.
    return {
        { "get_clipboard_history", async,
            adapter([history](Store store, OptInt limit, OptInt offset) { return bodies::get_clipboard_history(*history, *store, limit, offset); }, settings,
                Arg<OptInt> { "limit" }, Arg<OptInt> { "offset" }) },
        { "get_clipboard_history_pinned", async, adapter([history](Store store) { return bodies::get_clipboard_history_pinned(history->database(), *store); }, settings) },
        { "find_clipboard_histories_by_value_or_filters", async,
            adapter([history](const std::string& query, const Texts& filters, const Texts& code_filters, const Texts& app_filters, Store store) {
                return bodies::find_clipboard_histories_by_value_or_filters(history->database(), query, filters, code_filters, app_filters, *store);
            }, Arg<std::string> { "query" }, Arg<Texts> { "filters" }, Arg<Texts> { "codeFilters" }, Arg<Texts> { "appFilters" }, settings) },
        { "search_clipboard_histories_by_value_or_filters", async,
            adapter([history](const std::string& query, const Texts& filters, Store store) {
                return bodies::search_clipboard_histories_by_value_or_filters(history->database(), query, filters, *store);
            }, Arg<std::string> { "query" }, Arg<Texts> { "filters" }, settings) },
        { "get_clipboard_histories_within_date_range", async,
            adapter([history](const DateTime& start, const DateTime& end) {
                // A failed range read reaches the page as an empty list, not as a rejection.
                return or_empty(service::get_clipboard_histories_within_date_range(history->database(), start, end));
            },
                Arg<DateTime> { "startDate" }, Arg<DateTime> { "endDate" }) },
        { "count_history_items_over_limit", async,
            adapter([history](std::int64_t limit, Store store) { return bodies::count_history_items_over_limit(*history, limit, *store); }, Arg<std::int64_t> { "limit" },
                settings) },
        { "set_history_limit", async, adapter(set_history_limit, settings, Arg<std::int32_t> { "limit" }) },
        { "get_history_items_source_apps", async, adapter([history] { return bodies::get_history_items_source_apps(history->database()); }) },
        { "save_to_file_history_item", async,
            adapter(save_to_file, Arg<std::string> { "historyId" }, Arg<OptBool> { "asImage" }, Arg<OptBool> { "asMp3" }) },
    };
}

// Single lookups and changes are Sync and are answered before dispatch returns. The three deleting
// commands are the exception and go to a worker, so they may overlap with a Sync command on the
// same history object.
std::vector<CommandEntry> lookup_and_change_commands(Services& services)
{
    auto history = services.history.get();
    const Form sync = Form::Sync;
    // Deletions may take seconds on a large history: never on the main loop.
    const Form off_main_loop = Form::Async;
    const Arg<std::string> history_id { "historyId" };
    const Arg<Texts> history_ids { "historyIds" };
    // What a failure becomes differs by row: the recent list falls back to empty, the count to 0,
    // the insert goes through ok_or_reject and the other changes through ok_or_text. Swapping one
    // wrapper for another changes what the pages receive.
    return {
        { "get_clipboard_history_by_id", sync, adapter([history](const std::string& id) { return service::get_clipboard_history_by_id(history->database(), id); }, history_id) },
        { "find_clipboard_history_by_id", sync, adapter([history](const std::string& id) {
              // A failed lookup is answered as no item, with the error dropped. The command above
              // it passes the service's result on unchanged, so the two are not interchangeable.
              auto row = service::find_clipboard_history_by_id(history->database(), id);
              return row ? std::optional<ClipboardHistory>(std::move(*row)) : std::nullopt;
          }, history_id) },
        { "get_recent_clipboard_histories", sync,
            adapter([history](std::int64_t limit) { return or_empty(service::get_recent_clipboard_histories(history->database(), limit)); }, Arg<std::int64_t> { "limit" }) },
        { "count_clipboard_histories", sync, adapter([history] { return service::count_clipboard_histories(history->database()).value_or(0); }) },
        { "insert_clipboard_history", sync,
            adapter(ok_or_reject([history](const ClipboardHistory& row) { return service::insert_clipboard_history(history->database(), row); }), Arg<ClipboardHistory> { "newHistory" }) },
        { "update_clipboard_history_by_id", sync, adapter(ok_or_text([history](const std::string& id, const UpdatedHistoryData& data) {
              return service::update_clipboard_history_by_id(history->database(), id, data);
          }), history_id, Arg<UpdatedHistoryData> { "updatedData" }) },
        { "update_clipboard_history_by_ids", sync, adapter(ok_or_text([history](const Texts& ids, const UpdatedHistoryData& data) {
              return service::update_clipboard_history_by_ids(history->database(), ids, data);
          }), history_ids, Arg<UpdatedHistoryData> { "updatedData" }) },
        { "update_pinned_clipboard_history_by_ids", sync, adapter(ok_or_text([history](const Texts& ids, bool pinned) {
              // The flag is a plain bool without a default here, unlike the optional move flags of
              // the next row.
              return service::update_pinned_clipboard_history_by_ids(history->database(), ids, pinned);
          }), history_ids, Arg<bool> { "isPinned" }) },
        { "move_pinned_item_up_down", sync, adapter(ok_or_text([history](const std::string& id, OptBool up, OptBool down) {
              // Missing flags become false. Neither or both being set is not checked here; the
              // service receives the pair as it stands.
              return service::move_pinned_item_up_down(history->database(), id, up.value_or(false), down.value_or(false));
          }), history_id, Arg<OptBool> { "moveUp" }, Arg<OptBool> { "moveDown" }) },
        { "unpin_all_clipboard_history_items", sync, adapter(ok_or_text([history] { return service::unpin_all_clipboard_history_items(history->database()); })) },
        { "delete_clipboard_history_by_ids", off_main_loop,
            adapter(ok_or_text([history](const Texts& ids) { return service::delete_clipboard_history_by_ids(*history, ids); }), history_ids) },
        { "clear_recent_clipboard_history", off_main_loop, adapter(ok_or_text([history](const std::string& type, const std::string& duration, OptBool pinned, OptBool starred) {
              // Missing keep flags become false, so a page that wants pinned or starred rows kept
              // has to send true for them.
              return bodies::clear_recent_clipboard_history(*history, type, duration, pinned.value_or(false), starred.value_or(false));
          }), Arg<std::string> { "durationType" }, Arg<std::string> { "duration" }, Arg<OptBool> { "keepPinned" }, Arg<OptBool> { "keepStarred" }) },
        { "clear_clipboard_history_older_than", off_main_loop, adapter(ok_or_text([history](const std::string& type, const std::string& older, OptBool pinned, OptBool starred) {
              // Takes the same keep flags with the same false defaults as the row above; the age
              // limit is read under the exact key `olderThen`, which the pages' calls must match.
              return bodies::clear_clipboard_history_older_than(*history, type, older, pinned.value_or(false), starred.value_or(false));
          }), Arg<std::string> { "durationType" }, Arg<std::string> { "olderThen" }, Arg<OptBool> { "keepPinned" }, Arg<OptBool> { "keepStarred" }) },
    };
}

}

void add_history_commands(std::vector<CommandEntry>& table, Services& services)
{
    // The temporary vector from group(services) lives until its inner loop ends, so its entries
    // can be moved out. Row order does not affect lookup, which goes by name.
    for (auto* group : { list_commands, lookup_and_change_commands })
        for (auto& entry : group(services))
            table.push_back(std::move(entry));
}

}
