#include "clipboard/pipeline.hpp"

#include "clipboard/capture_rules.hpp"
#include "clipboard/clipboard_read.hpp"
#include "services/history/capture.hpp"
#include "services/history/changes.hpp"
#include "services/settings/setting_values.hpp"
#include "services/text/unicode.hpp"
#include "support/log.hpp"

#include <nlohmann/json.hpp>


namespace corvanta::clipboard {

namespace {

namespace setting = models::setting;
using settings::read;

using Kind = CapturedContent::Kind;
using history_service::AutoFavorite;
using history_service::Captured;

constexpr std::int32_t jobs_every_changes = 200;

void say_history_disabled() { log::out("History capturing is disabled, no event will be send!"); }

void take_pending_candidates(ClipboardMonitor& monitor, std::uint32_t first_sequence, SourceAppCandidates& apps)
{
    auto pending = std::exchange(monitor.pending_candidates, std::nullopt);
    if (pending && monitor.pending_sequence == first_sequence)
        apps.candidates.insert(apps.candidates.end(), pending->begin(), pending->end());
}

void keep_sequence(ClipboardMonitor& monitor, const CapturedContent& content, const ReadState& state)
{
    if (content.kind == Kind::Nothing) {
        monitor.pending_sequence = state.current;
        monitor.pending_candidates = state.apps.candidates;
    } else {
        monitor.last_sequence = state.current;
    }
}

void count_change(const CaptureHost& host)
{
    host.history.increment_capture_counter();
    if (host.history.read_capture_counter() >= jobs_every_changes) {
        host.history.reset_capture_counter();
        host.jobs.run_pending();
    }
}

std::optional<Result<Captured>> store_image(history_service::History& history, CapturedContent& content, const SourceAppCandidates& apps,
    const settings::SettingsMap& settings)
{
    if (read(settings, setting::isImageCaptureDisabled) || apps_are_excluded(apps.candidates, settings))
        return std::nullopt;
    history.clear_last_copied_text();
    auto auto_favorite = read(settings, setting::isAutoFavoriteOnDoubleCopyEnabled) ? AutoFavorite::On : AutoFavorite::Off;
    return history_service::add_image_to_history(history, content.image, auto_favorite, apps.chosen);
}

std::optional<Result<Captured>> store_text(history_service::History& history, CapturedContent& content, const SourceAppCandidates& apps,
    const settings::SettingsMap& settings)
{
    std::string text = read(settings, setting::isHistoryAutoTrimOnCaputureEnabled)
        ? std::string(text::trim_white_space(content.text)) : std::move(content.text);
    if (text.empty() || text_is_excluded(text, apps.candidates, settings))
        return std::nullopt;
    auto auto_favorite = read(settings, setting::isAutoFavoriteOnDoubleCopyEnabled) ? AutoFavorite::On : AutoFavorite::Off;
    auto skip_same = read(settings, setting::isSkipSameTextCopyEnabled) ? history_service::SkipSameText::On
                                                                                : history_service::SkipSameText::Off;
    return history_service::add_text_to_history(history, std::move(text), capture_settings(settings), auto_favorite, skip_same, apps.chosen);
}

void emit_error(const CaptureHost& host, const std::string& text)
{
    host.events.emit(std::string(update_error_event), nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The row was not stored: one line and the error event, never the value.
void report_store_failure(const CaptureHost& host, const Error& error)
{
    std::string text = "The clipboard capture could not be stored: " + error.message;
    log::err(text);
    emit_error(host, text);
}

void after_stored(const CaptureHost& host)
{
    if (auto snapshot = host.settings.snapshot()) {
        if (auto removed = history_service::apply_history_limit(host.history, *snapshot); !removed)
            log::err("Failed to apply the history limit: " + removed.error().message);
    }
    host.events.emit(std::string(update_event), std::string(update_payload_json));
    host.tray.rebuild();
}

}

void store_captured_change(CapturedChange& change, const CaptureHost& host)
{
    auto snapshot = host.settings.snapshot();
    if (!snapshot)
        return;
    if (!read(*snapshot, setting::isHistoryEnabled)) {
        say_history_disabled();
        return;
    }
    count_change(host);
    std::optional<Result<Captured>> answer;
    if (change.content.kind == Kind::Image)
        answer = store_image(host.history, change.content, change.apps, *snapshot);
    else if (change.content.kind == Kind::Text)
        answer = store_text(host.history, change.content, change.apps, *snapshot);
    if (answer && !*answer)
        report_store_failure(host, answer->error());
    else if (answer && **answer == Captured::Stored)
        after_stored(host);
}

std::optional<CapturedChange> read_clipboard_update(ClipboardMonitor& monitor, platform::Clipboard& clipboard, const CaptureHost& host)
{
    // Until the settings store is ready nothing is captured.
    auto snapshot = host.settings.snapshot();
    if (!snapshot)
        return std::nullopt;
    if (!read(*snapshot, setting::isHistoryEnabled)) {
        say_history_disabled();
        return std::nullopt;
    }
    auto first_sequence = clipboard.sequence_number();
    if (first_sequence != 0 && first_sequence == monitor.last_sequence)
        return std::nullopt;

    ReadState state;
    state.current = clipboard.sequence_number();
    auto foreground = foreground_app_name(clipboard, state.cache);
    record_source_app_candidates(state.apps, foreground, clipboard.owner_app_name());
    auto images = read(*snapshot, setting::isImageCaptureDisabled) ? ImageCapture::Disabled : ImageCapture::Enabled;
    snapshot.reset();

    auto content = read_change(clipboard, state, monitor.clipboard_read_lock, images);
    take_pending_candidates(monitor, first_sequence, state.apps);
    if (content.kind == Kind::EncodedImage)
        decode_captured_image(clipboard, state, content);
    keep_sequence(monitor, content, state);
    // A secret is never stored; its sequence number is kept so repeats stay quiet.
    if (content.kind == Kind::Secret)
        return std::nullopt;
    return CapturedChange { std::move(content), std::move(state.apps) };
}

ListenerResult handle_clipboard_update(ClipboardMonitor& monitor, platform::Clipboard& clipboard, const CaptureHost& host)
{
    if (auto change = read_clipboard_update(monitor, clipboard, host))
        store_captured_change(*change, host);
    return ListenerResult::Continue;
}

ListenerResult handle_clipboard_error(const CaptureHost& host, const Error& error)
{
    emit_error(host, error.message);
    log::err("Error: " + error.message);
    return ListenerResult::Continue;
}

}
