#include "clipboard/clipboard_read.hpp"

#include "services/text/unicode.hpp"
#include "support/log.hpp"
#include "support/utf8.hpp"

namespace corvanta::clipboard {

namespace {

using Kind = CapturedContent::Kind;

void settle(platform::Clipboard& clipboard, ReadState& state)
{
    int quiet = 0;
    for (int poll = 0; poll < settle_polls; ++poll) {
        clipboard.pause(settle_pause);
        auto sequence = clipboard.sequence_number();
        auto foreground = foreground_app_name(clipboard, state.cache);
        if (foreground)
            state.apps.candidates.push_back(*foreground);
        if (sequence != state.current) {
            record_source_app_candidates(state.apps, foreground, clipboard.owner_app_name());
            state.current = sequence;
            quiet = 0;
        } else if (++quiet >= settle_quiet_polls) {
            return;
        }
    }
}

// The text up to its first NUL, when it is valid UTF-8.
std::optional<std::string> read_text(platform::Clipboard& clipboard, const platform::ClipboardFormats& formats, std::mutex& read_lock)
{
    if (!formats.has_text())
        return std::nullopt;
    std::lock_guard lock(read_lock);
    auto text = clipboard.read_text(formats);
    if (!text)
        return std::nullopt;
    text->resize(std::min(text->size(), text->find('\0')));
    if (!utf8::is_valid(*text))
        return std::nullopt;
    return std::move(*text);
}

// The bytes of one image target, or nothing with the console line.
std::optional<images::Bytes> read_image_target(platform::Clipboard& clipboard, const platform::ClipboardFormats& formats,
    platform::ImageFormat format)
{
    if (!formats.has_image(format))
        return std::nullopt;
    const char* label = format == platform::ImageFormat::Png ? "PNG" : "BMP";
    auto bytes = clipboard.read_image(formats, format);
    if (!bytes) {
        log::out(std::string(label) + " clipboard error: " + bytes.error().message);
        return std::nullopt;
    }
    if (format == platform::ImageFormat::Png && !images::read_image_size(*bytes)) {
        log::out("PNG clipboard error: not a valid image");
        return std::nullopt;
    }
    return std::move(*bytes);
}

CapturedContent read_once(platform::Clipboard& clipboard, std::mutex& read_lock, ImageCapture images)
{
    CapturedContent content;
    auto formats = clipboard.available_formats();
    if (!formats)
        return content;
    content.formats = std::move(*formats);
    // A password manager's secret is not read at all.
    if (content.formats.secret) {
        content.kind = Kind::Secret;
        return content;
    }
    if (auto text = read_text(clipboard, content.formats, read_lock)) {
        content.kind = Kind::Text;
        content.text = std::move(*text);
        return content;
    }
    if (images == ImageCapture::Disabled)
        return content;
    auto bytes = read_image_target(clipboard, content.formats, platform::ImageFormat::Png);
    if (!bytes)
        bytes = read_image_target(clipboard, content.formats, platform::ImageFormat::Bmp);
    if (bytes) {
        content.kind = Kind::EncodedImage;
        content.encoded = std::move(*bytes);
    }
    return content;
}

}

CapturedContent read_change(platform::Clipboard& clipboard, ReadState& state, std::mutex& read_lock, ImageCapture images)
{
    for (int attempt = 0; attempt < read_attempts; ++attempt) {
        settle(clipboard, state);
        auto content = read_once(clipboard, read_lock, images);
        auto sequence = clipboard.sequence_number();
        if (sequence == state.current)
            return content;
        auto foreground = foreground_app_name(clipboard, state.cache);
        record_source_app_candidates(state.apps, foreground, clipboard.owner_app_name());
        state.current = sequence;
    }
    return {};
}

void decode_captured_image(platform::Clipboard& clipboard, ReadState& state, CapturedContent& content)
{
    auto decoded = images::decode_rgba(content.encoded);
    bool was_bmp = images::sniff_format(content.encoded) == images::EncodedFormat::Bmp;
    content.encoded.clear();
    if (decoded) {
        content.kind = Kind::Image;
        content.image = std::move(*decoded);
        return;
    }
    log::out("Image decode error: " + decoded.error().message);
    Error latest = decoded.error();
    if (!was_bmp && clipboard.sequence_number() == state.current) {
        auto bmp = read_image_target(clipboard, content.formats, platform::ImageFormat::Bmp);
        state.current = clipboard.sequence_number();
        if (bmp) {
            auto retried = images::decode_rgba(*bmp);
            if (retried) {
                content.kind = Kind::Image;
                content.image = std::move(*retried);
                return;
            }
            latest = retried.error();
        }
    }
    log::out("Image decode error: " + latest.message);
    content.kind = Kind::Nothing;
}

}
