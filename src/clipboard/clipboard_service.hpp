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
    explicit ClipboardService(std::unique_ptr<platform::Clipboard> clipboard);
    ~ClipboardService();
    ClipboardService(const ClipboardService&) = delete;
    ClipboardService& operator=(const ClipboardService&) = delete;

    // Starts both threads on the host; they run until stop() or the
    // clipboard closes. A service never started captures nothing (tools).
    void start(CaptureHost host);
    // Ends the monitor, then lets the storing thread store what was read
    // (for at most a few seconds more).
    void stop();

    platform::Clipboard& clipboard() { return *m_clipboard; }

    // Puts text on the clipboard.
    Status write_text(std::string_view text);

private:
    void run_monitor();
    void run_storing();

    std::unique_ptr<platform::Clipboard> m_clipboard;
    std::optional<CaptureHost> m_host; // from start()
    ClipboardMonitor m_monitor;
    CaptureQueue m_queue;
    std::atomic<bool> m_stopping = false;
    std::atomic<std::chrono::steady_clock::rep> m_stopped_at { 0 };
    std::thread m_thread;
    std::thread m_storing;
};

// Decodes Base64 image data (PNG, BMP, JPEG or GIF) and puts it on the
// clipboard as PNG; the failed step's error otherwise.
Status write_base64_image(platform::Clipboard& clipboard, std::string_view base64);

// The clipboard's text; the failed step's error otherwise.
Result<std::string> read_text(platform::Clipboard& clipboard);

// Reports a failed text write on standard error; the failure the caller
// passes on is "Failed to write to clipboard".
std::unexpected<Error> report_clipboard_write_error(const Error& error);

}
