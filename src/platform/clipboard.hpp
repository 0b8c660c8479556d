#pragma once
// The system clipboard as the capture pipeline and the copy commands see it:
// a change counter with notifications, the formats on offer, raw reads of
// text and image bytes, the applications behind a change, and our own writes.
// The X11 implementation lives in linux/, a scripted one for tests in fake/.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/result.hpp"

namespace corvanta::platform {

using WindowId = std::uint64_t;  // 0: no window
using Bytes = std::vector<std::uint8_t>;

enum class ImageFormat { Png, Bmp };

// Targets tried for text, in this order; the first one offered that converts wins.
inline constexpr std::array<std::string_view, 3> clipboard_text_targets{
    "UTF8_STRING", "text/plain;charset=utf-8", "STRING"};
inline constexpr std::string_view clipboard_png_target = "image/png";
inline constexpr std::string_view clipboard_bmp_target = "image/bmp";
// Set by password managers; holding "secret" means the content must not be kept.
inline constexpr std::string_view clipboard_secret_hint_target = "x-kde-passwordManagerHint";

// What the clipboard's owner offers, fetched once per read attempt.
struct ClipboardFormats {
    std::vector<std::string> targets;  // as the owner listed them
    bool secret = false;               // the secret hint was offered and holds "secret"

    bool offers(std::string_view target) const {
        return std::find(targets.begin(), targets.end(), target) != targets.end();
    }
    bool has_text() const {
        return std::any_of(clipboard_text_targets.begin(), clipboard_text_targets.end(),
                           [this](std::string_view target) { return offers(target); });
    }
    bool has_image(ImageFormat format) const {
        return offers(format == ImageFormat::Png ? clipboard_png_target : clipboard_bmp_target);
    }
};

// Codes of clipboard access errors; their text is "OSError(<code>): <what>".
enum class ClipboardErrorCode {
    NotOffered = 1,      // the owner does not offer the format
    Refused = 2,         // the owner refused the conversion
    TimedOut = 3,        // the owner did not answer in time
    TooLarge = 4,        // the data exceeds the read limit
    ConnectionLost = 5,  // the display connection broke
    Invalid = 6,         // malformed data or arguments
};

// What write_png() checks before it takes the bytes.
inline bool has_png_signature(const std::vector<std::uint8_t>& bytes)
{
    constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof signature && std::equal(std::begin(signature), std::end(signature), bytes.begin());
}

inline Error clipboard_error(ClipboardErrorCode code, std::string_view what) {
    return Error("OSError(" + std::to_string(static_cast<int>(code)) + "): " + std::string(what));
}

enum class ChangeWait {
    Changed,   // one change notification was taken off the queue
    TimedOut,  // none arrived within the time-out
    Closed,    // the clipboard was closed; no more notifications come
};

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Bumped by every change of the clipboard's owner (ours included); never 0.
    virtual std::uint32_t sequence_number() = 0;
    // Takes the next change notification off the queue, waiting up to the
    // time-out. Fails once with the cause when the connection breaks; Closed
    // from then on.
    virtual Result<ChangeWait> wait_for_change(std::chrono::milliseconds timeout) = 0;

    // One round trip for the list of targets. When the owner offers the secret
    // hint it is read here, before any other data. No owner gives no targets.
    virtual Result<ClipboardFormats> available_formats() = 0;
    // The text in the first offered text target, as raw bytes: UTF-8 that
    // the caller still has to validate (it may hold NUL or invalid sequences).
    virtual Result<std::string> read_text(const ClipboardFormats& formats) = 0;
    // The bytes of an image file in the given format.
    virtual Result<Bytes> read_image(const ClipboardFormats& formats, ImageFormat format) = 0;

    // The application owning the clipboard; none for our own process and for
    // the web view's helper processes.
    virtual std::optional<std::string> owner_app_name() = 0;
    // The window that has the focus (0 when unknown), and its application's name;
    // our own windows are named "Corvanta".
    virtual WindowId foreground_window() = 0;
    virtual std::optional<std::string> foreground_app_name(WindowId window) = 0;

    // Put our own content on the clipboard; done when the ownership is taken.
    virtual Status write_text(std::string_view utf8) = 0;
    virtual Status write_png(Bytes png) = 0;

    // Pauses and time of the capture code, so tests can run on a virtual clock.
    virtual void pause(std::chrono::milliseconds duration) = 0;
    virtual std::chrono::steady_clock::time_point now() = 0;

    // Stops the notifications and wakes a waiting wait_for_change().
    virtual void close() = 0;
};

}
