#include "clipboard/clipboard_service.hpp"
#include "support/log.hpp"

#include "services/images/image.hpp"
#include "services/text/base64.hpp"

namespace corvanta::clipboard {

namespace {

// A quiet clipboard costs no wake-ups: a change or close() ends the wait,
// so the slice only bounds it.
constexpr std::chrono::milliseconds wait_slice = std::chrono::hours { 24 };

// How long the storing thread goes on after stop() with what was read.
constexpr std::chrono::seconds store_after_stop { 3 };

}

ClipboardService::ClipboardService(std::unique_ptr<platform::Clipboard> clipboard) : m_clipboard(std::move(clipboard)) { }

ClipboardService::~ClipboardService() { stop(); }

void ClipboardService::start(CaptureHost host)
{
    if (m_thread.joinable())
        return;
    m_host.emplace(host);
    m_stopping = false;
    m_storing = std::thread([this] { run_storing(); });
    m_thread = std::thread([this] { run_monitor(); });
}

void ClipboardService::stop()
{
    m_stopping = true;
    m_clipboard->close();
    if (m_thread.joinable())
        m_thread.join();
    m_stopped_at = std::chrono::steady_clock::now().time_since_epoch().count();
    m_queue.close();
    if (m_storing.joinable())
        m_storing.join();
}

void ClipboardService::run_monitor()
{
    while (!m_stopping) {
        auto waited = m_clipboard->wait_for_change(wait_slice);
        if (!waited) {
            // stop() closes the connection under the wait: that is the end, not a fault.
            if (m_stopping)
                return;
            handle_clipboard_error(*m_host, waited.error());
            continue;
        }
        if (*waited == platform::ChangeWait::Closed)
            return;
        if (*waited == platform::ChangeWait::TimedOut)
            continue;
        // Nothing a capture throws may end the monitor.
        try {
            if (auto change = read_clipboard_update(m_monitor, *m_clipboard, *m_host); change && !m_queue.push(std::move(*change)))
                log::err("A clipboard change was dropped: " + std::to_string(m_queue.size()) + " changes are still waiting to be stored");
        } catch (const std::exception& error) {
            log::err(std::string("Error: clipboard capture failed: ") + error.what());
        }
    }
}

void ClipboardService::run_storing()
{
    while (auto change = m_queue.pop()) {
        auto stopped_at = m_stopped_at.load();
        if (stopped_at != 0
            && std::chrono::steady_clock::now().time_since_epoch() - std::chrono::steady_clock::duration(stopped_at) > store_after_stop) {
            auto dropped = m_queue.drop_all() + 1;
            log::err(std::to_string(dropped) + " clipboard changes were not stored: the program ended first");
            return;
        }
        try {
            store_captured_change(*change, *m_host);
        } catch (const std::exception& error) {
            log::err(std::string("Error: clipboard capture failed: ") + error.what());
        }
    }
}

Status ClipboardService::write_text(std::string_view text) { return m_clipboard->write_text(text); }

Status write_base64_image(platform::Clipboard& clipboard, std::string_view base64)
{
    auto bytes = TRY(text::base64_decode(base64));
    auto image = TRY(images::decode_rgba(bytes));
    auto png = TRY(images::encode_png(image));
    return clipboard.write_png(std::move(png));
}

Result<std::string> read_text(platform::Clipboard& clipboard)
{
    auto formats = TRY(clipboard.available_formats());
    return clipboard.read_text(formats);
}

std::unexpected<Error> report_clipboard_write_error(const Error& error)
{
    log::err("Failed to write to clipboard: " + error.message);
    return fail(error.kind, "Failed to write to clipboard");
}

}
