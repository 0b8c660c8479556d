/*
 * Stands in for the desktop: clipboard, keys, opener and save dialog write down what they are
 * asked in one shared Journal instead of doing it. The tool takes the journal's lines after each
 * request and prints them before the reply, so the order of the lines is the order of the actions.
 * make_fake_desktop builds the parts around one journal, and install hands over those that the
 * services take later.
 */
#include "invoke_desktop.hpp"

#include <cstdlib>

#include "clipboard/clipboard_service.hpp"
#include "platform/clipboard.hpp"
#include "platform/keys.hpp"
#include "platform/opener.hpp"
#include "services/history/save_to_file.hpp"

namespace corvanta::invoke {

void Journal::add(const std::string& event, nlohmann::json payload)
{
    std::lock_guard lock(m_mutex);
    m_lines.push_back({ { "event", event }, { "payload", std::move(payload) } });
}

// Adds to the last line if that is a key line, otherwise starts a new one. "wait 5ms" and "wait
// 9ms" in a row share one payload array; a clipboard write between them would split them into two
// lines.
void Journal::add_key_step(std::string step)
{
    std::lock_guard lock(m_mutex);
    // Only the last line is looked at. Joining an earlier key line would lose the order between
    // keys and other actions.
    if (m_lines.empty() || m_lines.back()["event"] != "fake:keys")
        m_lines.push_back({ { "event", "fake:keys" }, { "payload", nlohmann::json::array() } });
    m_lines.back()["payload"].push_back(std::move(step));
}

// Empties the journal in the same locked step, so each line is handed out once and the next
// request starts with none.
std::vector<nlohmann::json> Journal::take()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_lines, {});
}

namespace {

using Journaled = std::shared_ptr<Journal>;

// "WIDTHxHEIGHT" from a PNG's header chunk.
std::string png_size(const platform::Bytes& png)
{
    // The width is at bytes 16 to 19 and the height at 20 to 23, after the signature and the
    // chunk's length and type, so 24 bytes are needed. Shorter data gives "?".
    if (png.size() < 24)
        return "?";
    // PNG numbers have their highest byte first: 0, 0, 1, 44 is 1 * 256 + 44 = 300.
    auto number = [&](std::size_t at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
    return std::to_string(number(16)) + "x" + std::to_string(number(20));
}

// Holds the last text or picture written; nothing changes it from outside,
// so the service's monitor (never started here) would have nothing to see.
class RecordingClipboard final : public platform::Clipboard {
public:
    explicit RecordingClipboard(Journaled journal) : m_journal(std::move(journal)) {}

    std::uint32_t sequence_number() override { return m_sequence; }
    // Answers at once that the clipboard is closed, without waiting out the given time.
    Result<platform::ChangeWait> wait_for_change(std::chrono::milliseconds) override { return platform::ChangeWait::Closed; }
    Result<platform::ClipboardFormats> available_formats() override
    {
        std::lock_guard lock(m_mutex);
        platform::ClipboardFormats formats;
        // At most one of the two is set, because each write clears the other.
        if (m_text)
            formats.targets.emplace_back(platform::clipboard_text_targets[0]);
        if (m_png)
            formats.targets.emplace_back(platform::clipboard_png_target);
        return formats;
    }
    Result<std::string> read_text(const platform::ClipboardFormats&) override
    {
        std::lock_guard lock(m_mutex);
        if (!m_text)
            return fail(platform::clipboard_error(platform::ClipboardErrorCode::NotOffered, "no text on the clipboard"));
        return *m_text;
    }
    Result<platform::Bytes> read_image(const platform::ClipboardFormats&, platform::ImageFormat format) override
    {
        std::lock_guard lock(m_mutex);
        // Just the PNG is kept and nothing is converted, so another format is refused even when a
        // picture is there.
        if (!m_png || format != platform::ImageFormat::Png)
            return fail(platform::clipboard_error(platform::ClipboardErrorCode::NotOffered, "no picture on the clipboard"));
        return *m_png;
    }
    std::optional<std::string> owner_app_name() override { return std::nullopt; }
    platform::WindowId foreground_window() override { return 0; }
    std::optional<std::string> foreground_app_name(platform::WindowId) override { return std::nullopt; }
    Status write_text(std::string_view utf8) override
    {
        // The journal takes its own lock while this one is held. It never calls back into the
        // clipboard, so the two locks are always taken in this order.
        std::lock_guard lock(m_mutex);
        m_text = std::string(utf8);
        m_png.reset();
        ++m_sequence;
        m_journal->add("fake:clipboard", { { "text", *m_text } });
        return {};
    }
    Status write_png(platform::Bytes png) override
    {
        std::lock_guard lock(m_mutex);
        // The size is read before the picture is moved into the member on the next line.
        m_journal->add("fake:clipboard", { { "image", png_size(png) } });
        m_png = std::move(png);
        m_text.reset();
        ++m_sequence;
        return {};
    }
    void pause(std::chrono::milliseconds) override { }
    std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }
    void close() override { }

private:
    Journaled m_journal;
    std::mutex m_mutex;
    std::optional<std::string> m_text;
    std::optional<platform::Bytes> m_png;
    // Goes up by one with each write, so a reader can tell a new content from the old. Atomic
    // because sequence_number reads it without the lock.
    std::atomic<std::uint32_t> m_sequence = 1;
};

// Keys and the waits between them, in one line per run of steps; waits take no time.
class RecordingKeyboard final : public platform::KeyInjector, public platform::Sleeper {
public:
    explicit RecordingKeyboard(Journaled journal) : m_journal(std::move(journal)) {}
    void send(platform::Key key, platform::KeyMotion motion) override
    {
        m_journal->add_key_step(std::string(platform::key_name(key)) + (motion == platform::KeyMotion::Down ? " down" : " up"));
    }
    // Returns at once; a pause of 50 milliseconds only leaves the step "wait 50ms".
    void sleep(std::chrono::milliseconds duration) override { m_journal->add_key_step("wait " + std::to_string(duration.count()) + "ms"); }

private:
    Journaled m_journal;
};

// Reports success for each request and opens, launches or registers nothing.
class RecordingOpener final : public platform::Opener {
public:
    explicit RecordingOpener(Journaled journal) : m_journal(std::move(journal)) {}
    Status open_uri(const std::string& uri) override
    {
        m_journal->add("fake:open", uri);
        return {};
    }
    Status launch_desktop_file(const std::filesystem::path& file) override
    {
        m_journal->add("fake:launch", file.string());
        return {};
    }
    Status set_default_handler(const std::filesystem::path& file, const std::string& mime_type) override
    {
        // The line holds just the MIME type; the desktop file's path is left out.
        m_journal->add("fake:default-handler", mime_type);
        return {};
    }

private:
    Journaled m_journal;
};

// The returned callback shares ownership of the journal, so it can be called after this function
// has returned.
history_service::SaveFileDialog scripted_save_dialog(Journaled journal)
{
    return { [journal](const std::string& suggested) -> std::optional<std::filesystem::path> {
        journal->add("fake:save", suggested);
        // Read at each call, not once at the start. Unset or empty counts as a cancelled dialog,
        // but the suggested name has been journaled by then.
        const char* target = std::getenv("CORVANTA_INVOKE_SAVE_TO");
        if (!target || !*target)
            return std::nullopt;
        return std::filesystem::path(target);
    } };
}

}

FakeDesktop make_fake_desktop(const std::shared_ptr<Journal>& journal)
{
    // One object serves as both key injector and sleeper, so keys and waits land in the journal in
    // the order they happen.
    auto keyboard = std::make_shared<RecordingKeyboard>(journal);
    return FakeDesktop {
        .opener = std::make_shared<RecordingOpener>(journal),
        .save_file = std::make_shared<history_service::SaveFileDialog>(scripted_save_dialog(journal)),
        // Never started: the tool's own writes are not captured as history.
        .clipboard = std::make_shared<clipboard::ClipboardService>(std::make_unique<RecordingClipboard>(journal)),
        .keys = keyboard,
        .paste_waits = keyboard,
    };
}

// Sets only the clipboard, the keys and the waits. The opener and the save dialog are passed in
// when main builds the services, and main calls this before it sets up the app data.
void FakeDesktop::install(commands::Services& services) const
{
    services.clipboard.set(clipboard);
    services.keys.set(keys);
    services.paste_waits.set(paste_waits);
}

}
