#pragma once
// The clipboard on X11. Two connections: the clipboard thread watches the
// CLIPBOARD owner and serves our own content, so a busy GTK main loop never
// starves a paste or our own reads; the reading side converts targets for
// the monitor thread.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/clipboard.hpp"

namespace corvanta::platform {

struct X11ClipboardOptions {
    std::string display;  // empty: $DISPLAY
    // How long the owner may take to answer a conversion, and each INCR chunk.
    std::chrono::milliseconds conversion_timeout{1000};
    std::chrono::milliseconds incr_chunk_timeout{1000};
    // How long a write waits for the clipboard thread to take the ownership.
    std::chrono::milliseconds write_timeout{2000};
    std::size_t max_read_bytes = 256u << 20;
    std::size_t incr_threshold = 256u << 10;  // our content above this goes out with INCR
    std::size_t incr_chunk = 64u << 10;
};

class X11Clipboard final : public Clipboard {
public:
    // Connects twice and starts the clipboard thread; notifications start at once.
    static Result<std::unique_ptr<X11Clipboard>> open(X11ClipboardOptions options = {});
    // Closes, stops the clipboard thread (our content leaves the clipboard) and disconnects.
    ~X11Clipboard() override;

    std::uint32_t sequence_number() override;
    Result<ChangeWait> wait_for_change(std::chrono::milliseconds timeout) override;
    Result<ClipboardFormats> available_formats() override;
    Result<std::string> read_text(const ClipboardFormats& formats) override;
    Result<Bytes> read_image(const ClipboardFormats& formats, ImageFormat format) override;
    std::optional<std::string> owner_app_name() override;
    WindowId foreground_window() override;
    std::optional<std::string> foreground_app_name(WindowId window) override;
    Status write_text(std::string_view utf8) override;
    Status write_png(Bytes png) override;
    void pause(std::chrono::milliseconds duration) override;
    std::chrono::steady_clock::time_point now() override;
    void close() override;

    struct Parts;

private:
    explicit X11Clipboard(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> m_parts;
};

}
