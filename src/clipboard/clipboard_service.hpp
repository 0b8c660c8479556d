#pragma once
// The clipboard service: owns the platform clipboard, runs the monitor thread
// that reads every change as its notification comes and the storing thread
// that stores the changes in the order read (capture_queue.hpp), and carries
// our own clipboard writes. The program creates it during set-up and puts it
// among the services, so the copy commands reach the writes.
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "clipboard/capture_queue.hpp"
#include "clipboard/pipeline.hpp"
#include "platform/clipboard.hpp"

namespace corvanta::clipboard {

class ClipboardService {
public:
    ClipboardService(std::unique_ptr<platform::Clipboard> clipboard, std::shared_ptr<history_service::History> history, CaptureHost host);
    ~ClipboardService();
    ClipboardService(const ClipboardService&) = delete;
    ClipboardService& operator=(const ClipboardService&) = delete;

    // Starts both threads; they run until stop() or the clipboard closes.
    void start();
    // Ends the monitor, then lets the storing thread store what was read
    // (for at most a few seconds more).
    void stop();

    platform::Clipboard& clipboard() { return *m_clipboard; }

    // Puts text on the clipboard.
    Status write_text(std::string_view text);
    // Decodes Base64 image data (PNG, BMP, JPEG or GIF) and puts it on the
    // clipboard as PNG; the failed step's error otherwise.
    Status write_base64_image_to_clipboard(std::string_view base64);

private:
    void run_monitor();
    void run_storing();

    std::unique_ptr<platform::Clipboard> m_clipboard;
    std::shared_ptr<history_service::History> m_history;
    CaptureHost m_host;
    ClipboardMonitor m_monitor;
    CaptureQueue m_queue;
    std::atomic<bool> m_stopping = false;
    std::atomic<std::chrono::steady_clock::rep> m_stopped_at { 0 };
    std::thread m_thread;
    std::thread m_storing;
};

// Reports a failed text write on standard error; the failure the caller
// passes on is "Failed to write to clipboard".
std::unexpected<Error> report_clipboard_write_error(const Error& error);

}
