#pragma once
// The capture pipeline: one call per clipboard change notification, on the
// monitor thread. It never fails towards the listener.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "capabilities/tray_menu.hpp"
#include "clipboard/clipboard_read.hpp"
#include "cron_jobs/cron_jobs.hpp"
#include "events/event_sink.hpp"
#include "events/events.hpp"
#include "platform/clipboard.hpp"
#include "services/history/history.hpp"
#include "services/settings/settings_reader.hpp"
#include "support/result.hpp"

namespace corvanta::clipboard {

inline constexpr std::string_view update_event = events::clipboard_update;
inline constexpr std::string_view update_error_event = events::clipboard_update_error;
inline constexpr std::string_view update_payload_json = events::clipboard_update_payload;

// What the pipeline reaches outside the clipboard; all of it outlives the
// pipeline. Nothing is captured while the settings are not loaded.
struct CaptureHost {
    const settings::SettingsReader& settings;
    events::EventSink& events;
    // Rebuilt after each stored capture: the menu's recent entries follow
    // the history, while pages in the tray hear of captures only when shown.
    capabilities::TrayMenu& tray;
    // Run every 200 handled changes.
    cron_jobs::PendingJobs& jobs;
    // Where captures are stored, with what the capture remembers between copies.
    history_service::History& history;
};

// The monitor's memory between notifications; only the monitor thread uses it.
struct ClipboardMonitor {
    std::uint32_t last_sequence = 0;     // after the last change that yielded content
    std::uint32_t pending_sequence = 0;  // after the last change that yielded nothing
    std::optional<std::vector<std::string>> pending_candidates;
    std::mutex clipboard_read_lock;      // held around the text read
};

enum class ListenerResult { Continue, Stop };

// One change as read off the clipboard, with the applications seen during
// it, waiting to be stored.
struct CapturedChange {
    CapturedContent content;
    SourceAppCandidates apps;
};

// The monitor thread's part of a notification: reads the change while its
// owner still offers it. Nothing when there is nothing to count or store
// (no settings yet, capture off, a repeated notification, a secret).
std::optional<CapturedChange> read_clipboard_update(ClipboardMonitor& monitor, platform::Clipboard& clipboard, const CaptureHost& host);
// The storing thread's part, one change at a time in capture order: the
// second gate, the count, the store, then the history limit and the event.
void store_captured_change(CapturedChange& change, const CaptureHost& host);
// Both parts at once.
ListenerResult handle_clipboard_update(ClipboardMonitor& monitor, platform::Clipboard& clipboard, const CaptureHost& host);
// Tells the pages and standard error that a notification could not be received.
ListenerResult handle_clipboard_error(const CaptureHost& host, const Error& error);

}
