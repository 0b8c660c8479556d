/*
 * Exports settings to a file picked in a dialog, and checks or imports such a file. Export runs on
 * a waiting thread: it asks for a path, has the text built on the main thread, then writes it, and
 * both callbacks hand their answers back through a OneShot. Check and import parse the file in the
 * same way, but check compares the result with the current settings and writes nothing.
 */
#include "services/settings/settings_export.hpp"

#include "services/settings/setting_values.hpp"

#include "support/files.hpp"
#include "support/time_text.hpp"

#include <condition_variable>
#include <ctime>
#include <mutex>

namespace corvanta::settings {

namespace {

// A one-shot channel: the receiver learns the value, or that every sender
// went away without sending.
template<typename T>
class OneShot {
    // Shared by both ends, so a callback that outlives the receiver still has valid state to write
    // to. Once closed is set, the value no longer changes from the sender's side.
    struct State {
        std::mutex mutex;
        std::condition_variable ready;
        std::optional<T> value;
        bool closed = false;
    };

public:
    class Sender {
    public:
        explicit Sender(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        // Closes the channel when the last owner lets go, which wakes a receiver whose callback
        // was dropped without being run. After a send this does nothing, because finish keeps the
        // first outcome.
        ~Sender() { finish(std::nullopt); }
        void send(T value) { finish(std::move(value)); }

    private:
        void finish(std::optional<T> value)
        {
            std::lock_guard lock(m_state->mutex);
            if (m_state->closed)
                return;
            m_state->value = std::move(value);
            m_state->closed = true;
            m_state->ready.notify_all();
        }
        std::shared_ptr<State> m_state;
    };

    std::shared_ptr<Sender> sender() { return std::make_shared<Sender>(m_state); }

    Result<T> receive()
    {
        std::unique_lock lock(m_state->mutex);
        // Testing closed under the lock covers both a send that came before the wait and a
        // spurious wakeup.
        m_state->ready.wait(lock, [&] { return m_state->closed; });
        if (!m_state->value)
            return fail("receiving on a closed channel");
        return std::move(*m_state->value);
    }

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

using PathAnswer = std::optional<std::filesystem::path>;

Result<PathAnswer> ask_for_path(platform::Dialogs& dialogs, std::string proposed_name)
{
    OneShot<PathAnswer> channel;
    auto sender = channel.sender();
    platform::SaveFileOptions options { "Export Settings", std::move(proposed_name), { { "JSON", { "json" } } } };
    // A cancelled dialog sends an empty path, which is still a sent value: receive succeeds with
    // nullopt. The shared sender lets the callback be copied without closing the channel early.
    TRY_STATUS(dialogs.save_file(std::move(options), [sender](PathAnswer path) { sender->send(std::move(path)); }));
    // Leaves the callback as the sender's owner. If this reference stayed, a callback destroyed
    // unrun would not close the channel and receive would wait forever.
    sender.reset();
    return channel.receive();
}

// The snapshot, page and version move into the task, so it depends on nothing owned by the waiting
// caller. The caller must not be the thread the task is queued on, or the wait could not end.
Result<std::string> build_on_main(platform::Dialogs& dialogs, SettingsSnapshot snapshot, nlohmann::json page, std::string version)
{
    OneShot<Result<std::string>> channel;
    auto sender = channel.sender();
    TRY_STATUS(dialogs.run_on_main([sender, snapshot = std::move(snapshot), page = std::move(page), version = std::move(version)] {
        sender->send(build_settings_file(*snapshot, page, version));
    }));
    sender.reset();
    // TRY peels off a channel failure; what remains is the builder's own result, which may itself
    // be an error.
    return TRY(channel.receive());
}

// The keep-pinned and keep-starred settings are in both lists because changing them alters what
// either rule removes.
constexpr std::string_view history_limit_names[] = { setting::isHistoryLimitEnabled.name, setting::historyLimit.name,
    setting::isKeepPinnedOnClearEnabled.name, setting::isKeepStarredOnClearEnabled.name };
constexpr std::string_view auto_clear_names[] = { setting::isAutoClearSettingsEnabled.name, setting::autoClearSettingsDuration.name,
    setting::autoClearSettingsDurationType.name, setting::isKeepPinnedOnClearEnabled.name, setting::isKeepStarredOnClearEnabled.name };

}

std::string settings_file_name(std::chrono::system_clock::time_point now)
{
    return "corvanta-settings-" + local_time_text(now, "%Y-%m-%d") + ".json";
}

Result<bool> export_settings_with(platform::Dialogs& dialogs, const AppSettings& settings, const nlohmann::json& page,
    std::string_view app_version, std::chrono::system_clock::time_point now)
{
    auto path = TRY(ask_for_path(dialogs, settings_file_name(now)));
    if (!path)
        return false;
    // The snapshot is taken after the dialog has answered, and it is not taken at all when the
    // user cancels.
    auto text = TRY(build_on_main(dialogs, settings.settings_snapshot(), page, std::string(app_version)));
    TRY_STATUS(write_file_atomically(*path, text));
    return true;
}

Result<bool> export_settings(const SettingsExportHost& host, const AppSettings& settings, const nlohmann::json& page)
{
    if (!host.dialogs)
        return fail("No save dialog is available");
    return export_settings_with(*host.dialogs, settings, page, host.app_version, std::chrono::system_clock::now());
}

Result<bool> check_settings_file(const std::string& path, const std::shared_ptr<AppSettings>& settings)
{
    auto content = TRY(read_settings_file(path, *settings));
    return history_settings_changed(content.settings, *settings->settings_snapshot());
}

Result<nlohmann::json> import_settings(const std::string& path, const std::shared_ptr<AppSettings>& settings)
{
    auto content = TRY(read_settings_file(path, *settings));
    TRY_STATUS(settings->upsert_setting(content.settings));
    return std::move(content.page);
}

// Compares the current settings with a copy that has the incoming rows laid over it. If the limit
// is on in the result and its row goes from 500 to 100, the answer is true; if the result has both
// the limit and automatic clearing off, it is false whatever else changed.
bool history_settings_changed(std::span<const models::Setting> incoming, const SettingsMap& current)
{
    SettingsMap after = current;
    settings_map_from_rows(after, incoming);
    if (read(after, setting::isHistoryLimitEnabled) && any_setting_differs(after, current, history_limit_names))
        return true;
    if (read(after, setting::isAutoClearSettingsEnabled))
        return any_setting_differs(after, current, auto_clear_names);
    return false;
}

bool any_setting_differs(const SettingsMap& a, const SettingsMap& b, std::span<const std::string_view> names)
{
    for (auto name : names) {
        const auto* left = find_row(a, name);
        const auto* right = find_row(b, name);
        if (!left || !right) {
            // Reached with at least one pointer null: unequal pointers mean the row exists on one
            // side, which counts as a difference even if its value equals the default.
            if (left != right)
                return true;
            continue;
        }
        if (left->value_text != right->value_text || left->value_bool != right->value_bool || left->value_int != right->value_int)
            return true;
    }
    return false;
}

}
