#pragma once
// The capture pipeline: one call per clipboard change notification, on the
// monitor thread. It never fails towards the listener.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "events/events.hpp"
#include "platform/clipboard.hpp"
#include "services/settings/app_settings.hpp"
#include "support/result.hpp"

namespace corvanta::clipboard {

inline constexpr std::string_view update_event = events::clipboard_update;
inline constexpr std::string_view update_error_event = events::clipboard_update_error;
inline constexpr std::string_view update_payload_json = events::clipboard_update_payload;

// What the pipeline reaches outside the clipboard.
struct CaptureHost {
    // The current settings snapshot; null while the settings store is not ready.
    std::function<settings::SettingsSnapshot()> settings;
    // Sends a named event with a JSON payload to the pages.
    std::function<void(const std::string& event, const std::string& payload_json)> emit;
    // Runs the due scheduled jobs (every 200 handled changes).
    std::function<void()> run_pending_jobs;
};

// The monitor's memory between notifications; only the monitor thread uses it.
struct ClipboardMonitor {
    std::uint32_t last_sequence = 0;     // after the last change that yielded content
    std::uint32_t pending_sequence = 0;  // after the last change that yielded nothing
    std::optional<std::vector<std::string>> pending_candidates;
    std::mutex clipboard_read_lock;      // held around the text read
};

enum class ListenerResult { Continue, Stop };

ListenerResult handle_clipboard_update(ClipboardMonitor& monitor, platform::Clipboard& clipboard, const CaptureHost& host);
// Tells the pages and standard error that a notification could not be received.
ListenerResult handle_clipboard_error(const CaptureHost& host, const Error& error);

}
