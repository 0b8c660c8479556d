// The shell plugin calls that need no window: paths, opening addresses, the
// native dialogs and reading the clipboard's text. The window plugin's calls
// are the shell's own family (src/app_windows/plugin_commands.cpp).
#include "clipboard/clipboard_service.hpp"
#include "commands/dispatcher.hpp"
#include "context/permissions.hpp"
#include "platform/dialogs.hpp"
#include "platform/opener.hpp"

#include <filesystem>
#include <future>
#include <variant>

namespace corvanta::commands {

namespace {

// The pieces joined with "/" the way the file system writes paths.
Result<std::string> join_paths(const std::vector<std::string>& paths)
{
    std::filesystem::path joined;
    // An absolute part replaces what was joined before it: on a POSIX system "a", "b" gives "a/b",
    // but "a", "/b" gives "/b". An empty list gives an empty text.
    for (const auto& part : paths)
        joined /= part;
    return joined.string();
}

// Only the addresses the opener's scope allows reach the desktop.
Status open_url(platform::Opener& opener, const std::string& url)
{
    // Built on the first call and reused by later ones.
    static const auto permissions = context::scoped_permission_table();
    // Has to come before the opener call: a refused address returns its error here.
    TRY_STATUS(context::check_open_url(permissions, url));
    return opener.open_uri(url);
}

// Shows a dialog and waits on this worker for its answer; a dialog that went
// away unanswered counts as `gone`.
template<typename Answer, typename Show>
Result<Answer> wait_for_dialog(Show show, Answer gone)
{
    // The shared_ptr lets the callback be copied and ties the promise's life to the callback's.
    auto promise = std::make_shared<std::promise<Answer>>();
    auto future = promise->get_future();
    // If the dialog could not be shown, the error is returned without waiting for an answer.
    TRY_STATUS(show([promise](Answer answer) { promise->set_value(std::move(answer)); }));
    // Leaves the callback as the promise's only owner. When the dialog drops the callback
    // uncalled, the promise is destroyed and get() throws future_error; with this reference still
    // held, get() would wait forever.
    promise.reset();
    try {
        // Blocks this thread until the user answers, so the commands that use it have to stay
        // Async.
        return future.get();
    } catch (const std::future_error&) {
        return gone;
    }
}

Error invalid(std::string_view key, std::string_view command, std::string_view cause)
{
    // Reads like a failed argument, for example "invalid args `options` for command `open`:
    // `filters` is not a list".
    return Error(detail::invalid_args(key, command, cause));
}

Result<platform::MessageKind> message_kind(const OptText& kind)
{
    // A missing kind counts as info. The comparison is exact, so "Info" is refused below.
    if (!kind || *kind == "info")
        return platform::MessageKind::Info;
    if (*kind == "warning")
        return platform::MessageKind::Warning;
    if (*kind == "error")
        return platform::MessageKind::Error;
    return std::unexpected(invalid("kind", "message", "unknown variant `" + *kind + "`, expected one of `info`, `warning`, `error`"));
}

// The button labels: the two label keys, else the custom pair of `buttons`,
// else OK and Cancel for "OkCancel"; one OK button otherwise.
void read_buttons(platform::MessageOptions& options, const OptText& ok, const OptText& cancel, const std::optional<nlohmann::json>& buttons)
{
    // Labels set here win, because the value_or calls below fill only those still empty. With the
    // ok label "Yes" and the custom pair "Save", "Discard", the buttons read "Yes" and "Discard".
    options.ok_label = ok;
    options.cancel_label = cancel;
    if (buttons && buttons->is_object() && buttons->contains("OkCancelCustom")) {
        const auto& pair = (*buttons)["OkCancelCustom"];
        // A pair of any other shape is ignored without an error, and the labels stay as the two
        // keys left them.
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
            options.ok_label = options.ok_label.value_or(pair[0].get<std::string>());
            options.cancel_label = options.cancel_label.value_or(pair[1].get<std::string>());
        }
    } else if (buttons && *buttons == "OkCancel") {
        options.ok_label = options.ok_label.value_or("OK");
        options.cancel_label = options.cancel_label.value_or("Cancel");
    }
}

Result<bool> show_message(platform::Dialogs& dialogs, platform::MessageOptions options)
{
    // A dialog that goes away unanswered counts as false. Moving the options out of the reference
    // capture works because wait_for_dialog calls this closure once, before it returns.
    return wait_for_dialog<bool>([&](platform::MessageAnswerFn answer) { return dialogs.message(std::move(options), std::move(answer)); },
        false);
}

Result<std::vector<platform::FileFilter>> read_filters(const nlohmann::json& filters)
{
    std::vector<platform::FileFilter> out;
    // Absent filters arrive as null and mean no filters; one malformed filter refuses the whole
    // list.
    if (filters.is_null())
        return out;
    if (!filters.is_array())
        return std::unexpected(invalid("options", "open", "`filters` is not a list"));
    for (const auto& filter : filters) {
        // value() throws on anything but an object, so the type is tested first, here and in the
        // condition below.
        const auto extensions = filter.is_object() ? filter.value("extensions", nlohmann::json()) : nlohmann::json();
        if (!filter.is_object() || !filter.value("name", nlohmann::json()).is_string() || !extensions.is_array())
            return std::unexpected(invalid("options", "open", "a filter needs a `name` and a list of `extensions`"));
        platform::FileFilter read { filter["name"].get<std::string>(), {} };
        for (const auto& extension : extensions) {
            if (!extension.is_string())
                return std::unexpected(invalid("options", "open", "an extension is not a text"));
            read.extensions.push_back(extension.get<std::string>());
        }
        out.push_back(std::move(read));
    }
    return out;
}

// The open dialog's options; absent keys keep their defaults, a key of the
// wrong type is refused.
Result<platform::OpenOptions> read_open_options(const std::optional<nlohmann::json>& given)
{
    platform::OpenOptions options;
    if (!given || given->is_null())
        return options;
    // The helpers below call value() on this, which would throw on a non-object.
    if (!given->is_object())
        return std::unexpected(invalid("options", "open", "the options are not an object"));
    auto text = [&](const char* key) -> Result<std::optional<std::string>> {
        auto value = given->value(key, nlohmann::json());
        if (value.is_null())
            return std::nullopt;
        // A text with an embedded NUL is refused as well, since a C string would end at that
        // character.
        if (!value.is_string() || value.get<std::string>().find('\0') != std::string::npos)
            return std::unexpected(invalid("options", "open", "`" + std::string(key) + "` is not a text"));
        return value.get<std::string>();
    };
    auto flag = [&](const char* key, bool& out) -> Status {
        auto value = given->value(key, nlohmann::json());
        if (!value.is_null() && !value.is_boolean())
            return std::unexpected(invalid("options", "open", "`" + std::string(key) + "` is not true or false"));
        // An absent or null key writes false; a wrong type has already returned without touching
        // `out`.
        out = value.is_boolean() && value.get<bool>();
        return {};
    };
    options.title = TRY(text("title")).value_or("");
    // An empty path is treated like an absent one and leaves the default in place.
    if (auto path = TRY(text("defaultPath")); path && !path->empty())
        options.default_path = *path;
    TRY_STATUS(flag("directory", options.directory));
    TRY_STATUS(flag("multiple", options.multiple));
    options.filters = TRY(read_filters(given->value("filters", nlohmann::json())));
    return options;
}

// Null when cancelled; one path, or a list with `multiple`.
Result<nlohmann::json> open_paths(platform::Dialogs& dialogs, const std::optional<nlohmann::json>& given)
{
    auto options = TRY(read_open_options(given));
    // Copied out first, because the options are moved into the dialog call before the answer is
    // shaped.
    bool multiple = options.multiple;
    using Paths = std::optional<std::vector<std::filesystem::path>>;
    auto chosen = TRY(wait_for_dialog<Paths>([&](platform::OpenPathsFn answer) {
        return dialogs.open(std::move(options), std::move(answer));
    }, std::nullopt));
    // Reached both when the user cancels and when the dialog goes away unanswered.
    if (!chosen)
        return nlohmann::json(nullptr);
    auto list = nlohmann::json::array();
    for (const auto& path : *chosen)
        list.push_back(path.string());
    // With /a chosen, the answer is "/a", or ["/a"] with `multiple`. Should the list be empty
    // without `multiple`, indexing this non-const array adds a null and answers that.
    return multiple ? list : list[0];
}

Result<std::string> read_clipboard_text(const std::shared_ptr<clipboard::ClipboardService>& service)
{
    // The service is fetched at each call and can be absent, so this is tested before it is
    // dereferenced.
    if (!service)
        return fail("No clipboard is available");
    return clipboard::read_text(service->clipboard());
}

}

// Each row names its access explicitly, because the Dispatcher constructor throws on a plugin
// command left with OwnPages.
void add_plugin_commands(std::vector<CommandEntry>& table, Services& services)
{
    const Form sync = Form::Sync, async = Form::Async;
    const Access main_and_history = Access::MainAndHistory;
    // The opener and dialogs pointers are taken while the table is built, so both objects must
    // outlive the entries.
    auto opener = services.opener.get();
    auto dialogs = services.dialogs.get();
    using Text = Arg<std::string>;
    table.insert(table.end(), {
        { "plugin:path|join", async, adapter(join_paths, Arg<std::vector<std::string>> { "paths" }), main_and_history },
        { "plugin:opener|open_url", sync, adapter([opener](const std::string& url) { return open_url(*opener, url); },
            Text { "url" }), Access::AlsoQuickPaste },
        { "plugin:dialog|message", async, adapter([dialogs](const std::string& message, const OptText& title, const OptText& kind,
              const OptText& ok, const OptText& cancel, const std::optional<nlohmann::json>& buttons) -> Result<bool> {
              // An unknown kind returns its error from here, before a dialog is shown. The
              // lambda's explicit return type lets that early error and the bool answer share one
              // type.
              platform::MessageOptions options { title.value_or(""), message, TRY(message_kind(kind)), {}, {} };
              read_buttons(options, ok, cancel, buttons);
              return show_message(*dialogs, std::move(options));
          }, Text { "message" }, Arg<OptText> { "title" }, Arg<OptText> { "kind" }, Arg<OptText> { "okButtonLabel" },
            Arg<OptText> { "cancelButtonLabel" }, Arg<std::optional<nlohmann::json>> { "buttons" }), main_and_history },
        { "plugin:dialog|open", async, adapter([dialogs](const std::optional<nlohmann::json>& options) {
              // The type spells out the three answers of open_paths: null, one path or a list of
              // paths.
              return reply_as_json<std::optional<std::variant<std::string, std::vector<std::string>>>>(open_paths(*dialogs, options));
          }, Arg<std::optional<nlohmann::json>> { "options" }), main_and_history },
        { "plugin:clipboard-manager|read_text", async, adapter([&services] { return read_clipboard_text(services.clipboard.get()); }),
            main_and_history },
    });
}

}
