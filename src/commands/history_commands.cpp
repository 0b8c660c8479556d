#include "commands/dispatcher.hpp"
#include "commands/pending.hpp"
#include "services/settings/app_settings.hpp"

namespace corvanta::commands {

void add_history_commands(std::vector<CommandEntry>& table)
{
    using S = InjectState<settings::AppSettings>;
    const S settings { "appSettings" };
    const Form sync = Form::Sync, async = Form::Async;
    table.insert(table.end(), {
        pending("get_clipboard_history", async, settings, Arg<std::optional<int64_t>> { "limit" }, Arg<std::optional<int64_t>> { "offset" }),
        pending("get_clipboard_history_pinned", async, settings),
        pending("find_clipboard_histories_by_value_or_filters", async, Arg<std::string> { "query" }, Arg<Texts> { "filters" },
            Arg<Texts> { "codeFilters" }, Arg<Texts> { "appFilters" }, settings),
        pending("search_clipboard_histories_by_value_or_filters", async, Arg<std::string> { "query" }, Arg<Texts> { "filters" }, settings),
        pending("get_clipboard_histories_within_date_range", async, Arg<models::DateTime> { "startDate" }, Arg<models::DateTime> { "endDate" }),
        pending("count_history_items_over_limit", async, Arg<int64_t> { "limit" }, settings),
        pending("set_history_limit", async, InjectApp {}, Arg<int32_t> { "limit" }),
        pending("get_history_items_source_apps", async),
        pending("save_to_file_history_item", async, InjectApp {}, Arg<std::string> { "historyId" }, Arg<OptBool> { "asImage" }, Arg<OptBool> { "asMp3" }),
        pending("get_clipboard_history_by_id", sync, Arg<std::string> { "historyId" }),
        pending("find_clipboard_history_by_id", sync, Arg<std::string> { "historyId" }),
        pending("get_recent_clipboard_histories", sync, Arg<int64_t> { "limit" }),
        pending("count_clipboard_histories", sync),
        pending("insert_clipboard_history", sync, Arg<AnyJson> { "newHistory" }),
        pending("update_clipboard_history_by_id", sync, Arg<std::string> { "historyId" }, Arg<AnyJson> { "updatedData" }),
        pending("update_clipboard_history_by_ids", sync, Arg<Texts> { "historyIds" }, Arg<AnyJson> { "updatedData" }),
        pending("update_pinned_clipboard_history_by_ids", sync, Arg<Texts> { "historyIds" }, Arg<bool> { "isPinned" }),
        pending("move_pinned_item_up_down", sync, Arg<std::string> { "historyId" }, Arg<OptBool> { "moveUp" }, Arg<OptBool> { "moveDown" }),
        pending("unpin_all_clipboard_history_items", sync),
        pending("delete_clipboard_history_by_ids", sync, Arg<Texts> { "historyIds" }),
        pending("clear_recent_clipboard_history", sync, Arg<std::string> { "durationType" }, Arg<std::string> { "duration" },
            Arg<OptBool> { "keepPinned" }, Arg<OptBool> { "keepStarred" }),
        pending("clear_clipboard_history_older_than", sync, Arg<std::string> { "durationType" }, Arg<std::string> { "olderThen" },
            Arg<OptBool> { "keepPinned" }, Arg<OptBool> { "keepStarred" }),
    });
}

}
