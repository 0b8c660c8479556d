#pragma once
// The clipboard service: owns the platform clipboard, runs the monitor thread
// that hands every change notification to the capture pipeline, and carries
// our own clipboard writes. The program creates it during set-up and puts it
// among the services, so the copy commands reach the writes.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "clipboard/pipeline.hpp"
#include "platform/clipboard.hpp"

namespace corvanta::clipboard {

class ClipboardService {
public:
    ClipboardService(std::unique_ptr<platform::Clipboard> clipboard, CaptureHost host);
    ~ClipboardService();
    ClipboardService(const ClipboardService&) = delete;
    ClipboardService& operator=(const ClipboardService&) = delete;

    // Starts the monitor thread; it runs until stop() or the clipboard closes.
    void start();
    void stop();

    platform::Clipboard& clipboard() { return *m_clipboard; }

    // Puts text on the clipboard.
    Status write_text(std::string_view text);
    // Decodes Base64 image data (PNG, BMP, JPEG or GIF) and puts it on the
    // clipboard as PNG; the failed step's error otherwise.
    Status write_base64_image_to_clipboard(std::string_view base64);

private:
    void run_monitor();

    std::unique_ptr<platform::Clipboard> m_clipboard;
    CaptureHost m_host;
    ClipboardMonitor m_monitor;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

// Reports a failed text write on standard error; the failure the caller
// passes on is "Failed to write to clipboard".
std::unexpected<Error> report_clipboard_write_error(const Error& error);

}
