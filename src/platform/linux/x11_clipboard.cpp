/*
 * Puts one clipboard object in front of two X connections: a reader that converts what the current
 * owner offers, and a server that holds our own content on its thread. Reads and window lookups
 * take reader_mutex, then check for a lost connection; writes go straight to the server. The
 * server is handed the change queue, which sequence_number and wait_for_change read without that
 * mutex, so a slow conversion holds up neither changes nor writes.
 */
#include "platform/linux/x11_clipboard.hpp"

#include <mutex>
#include <thread>

#include "platform/linux/x11_clipboard_reader.hpp"
#include "platform/linux/x11_clipboard_server.hpp"
#include "platform/linux/x11_source_app.hpp"

namespace corvanta::platform {

namespace {

Error lost_connection()
{
    return clipboard_error(ClipboardErrorCode::ConnectionLost, "The connection to the X server was lost");
}

}

// Members are destroyed in reverse order, which the layout relies on: apps uses the display that
// reader owns, and server is given changes to work with.
struct X11Clipboard::Parts {
    X11ClipboardOptions options;
    x11::ChangeQueue changes;
    std::unique_ptr<x11::ClipboardServer> server;
    // The reading connection and the lookups on it, one caller at a time.
    std::mutex reader_mutex;
    std::unique_ptr<x11::ClipboardReader> reader;
    std::unique_ptr<x11::SourceAppResolver> apps;
};

Result<std::unique_ptr<X11Clipboard>> X11Clipboard::open(X11ClipboardOptions options)
{
    auto parts = std::make_unique<Parts>();
    parts->options = options;
    parts->reader = TRY(x11::ClipboardReader::open(x11::ReaderOptions{
        options.display, options.conversion_timeout, options.incr_chunk_timeout, options.max_read_bytes}));
    parts->apps = std::make_unique<x11::SourceAppResolver>(parts->reader->display(), parts->reader->atoms());
    // Started last, so a failure to open the reader returns before there is a clipboard thread to
    // stop. Parts is on the heap, so changes keeps its address when parts moves into the new
    // object.
    parts->server = TRY(x11::ClipboardServer::start(
        x11::ServerOptions{options.display, options.incr_threshold, options.incr_chunk}, parts->changes));
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(parts)));
}

X11Clipboard::X11Clipboard(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}

X11Clipboard::~X11Clipboard()
{
    close();
    m_parts->server.reset();
}

std::uint32_t X11Clipboard::sequence_number()
{
    return m_parts->changes.sequence();
}

Result<ChangeWait> X11Clipboard::wait_for_change(std::chrono::milliseconds timeout)
{
    return m_parts->changes.wait(timeout);
}

Result<ClipboardFormats> X11Clipboard::available_formats()
{
    std::lock_guard lock(m_parts->reader_mutex);
    // Checked first because on a broken connection Xlib reports no selection owner, which
    // formats() would pass on as an empty clipboard instead of an error.
    if (m_parts->reader->lost())
        return fail(lost_connection());
    return m_parts->reader->formats();
}

Result<std::string> X11Clipboard::read_text(const ClipboardFormats& formats)
{
    std::lock_guard lock(m_parts->reader_mutex);
    if (m_parts->reader->lost())
        return fail(lost_connection());
    return m_parts->reader->read_text(formats);
}

Result<Bytes> X11Clipboard::read_image(const ClipboardFormats& formats, ImageFormat format)
{
    std::lock_guard lock(m_parts->reader_mutex);
    if (m_parts->reader->lost())
        return fail(lost_connection());
    return m_parts->reader->read_image(formats, format);
}

std::optional<std::string> X11Clipboard::owner_app_name()
{
    std::lock_guard lock(m_parts->reader_mutex);
    if (m_parts->reader->lost())
        return std::nullopt;
    return m_parts->apps->name_of(m_parts->reader->owner(), x11::AppRole::Owner);
}

WindowId X11Clipboard::foreground_window()
{
    std::lock_guard lock(m_parts->reader_mutex);
    if (m_parts->reader->lost())
        return 0;
    return m_parts->apps->active_window();
}

std::optional<std::string> X11Clipboard::foreground_app_name(WindowId window)
{
    std::lock_guard lock(m_parts->reader_mutex);
    if (m_parts->reader->lost())
        return std::nullopt;
    return m_parts->apps->name_of(static_cast<Window>(window), x11::AppRole::Foreground);
}

Status X11Clipboard::write_text(std::string_view utf8)
{
    return m_parts->server->publish(x11::OwnContent{x11::OwnContent::Kind::Text, std::string(utf8)},
                                    m_parts->options.write_timeout);
}

Status X11Clipboard::write_png(Bytes png)
{
    // Only the signature is tested, and before publishing, so a rejected image leaves the present
    // clipboard content in place.
    if (!has_png_signature(png))
        return fail(clipboard_error(ClipboardErrorCode::Invalid, "The image is not a PNG file"));
    return m_parts->server->publish(x11::OwnContent{x11::OwnContent::Kind::Png, std::string(png.begin(), png.end())},
                                    m_parts->options.write_timeout);
}

void X11Clipboard::pause(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

std::chrono::steady_clock::time_point X11Clipboard::now()
{
    return std::chrono::steady_clock::now();
}

// Closes the change queue only; the reader and the server stay up until the destructor runs.
void X11Clipboard::close()
{
    m_parts->changes.close();
}

}
