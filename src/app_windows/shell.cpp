/*
 * Connects the webviews to the rest of the program. Hooks set in the constructor bring in page
 * requests, messages, window events, page loads and file drops; events go back out as scripts
 * evaluated in the pages. An emit is posted to the main thread, where deliver looks up the
 * listening windows and either holds the event for a hidden one or evaluates it at once. The
 * stopping flag, set by quit and by the destructor, lets delayed tasks and workers waiting in
 * on_main give up.
 */
#include "app_windows/shell.hpp"

#include "app_windows/drop_zones.hpp"
#include "app_windows/quick_paste_host.hpp"
#include "app_windows/window_ops.hpp"
#include "app_windows/window_states.hpp"
#include "quick_paste/quick_paste.hpp"
#include "context/asset_server.hpp"
#include "context/bridge_rules.hpp"
#include "support/log.hpp"

#include <fstream>

namespace corvanta::app_windows {

namespace {

platform::SchemeResponse scheme_response(context::AssetResponse answer)
{
    return platform::SchemeResponse{answer.status, std::move(answer.content_type), std::move(answer.headers), std::move(answer.body)};
}

platform::SchemeResponse refusal(int status, std::string text)
{
    return platform::SchemeResponse{status, "text/plain", {}, std::move(text)};
}

// Names match without regard to case, so "range" finds "Range", and the first match wins. An
// absent header and an empty one both give an empty string. The casts are needed because tolower
// is undefined for a negative char.
std::string header_value(const platform::Headers& headers, std::string_view name)
{
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(),
                [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); }))
            return value;
    return {};
}

// Gives exactly `count` bytes or nothing: a file that shrank after its size was taken reads short
// and yields nullopt. A count of 0 gives an empty string, as for an empty file.
std::optional<std::string> read_bytes(const std::filesystem::path& path, std::uint64_t first, std::uint64_t count)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes(count, '\0');
    file.seekg(static_cast<std::streamoff>(first));
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    if (file.gcount() != static_cast<std::streamsize>(count))
        return std::nullopt;
    return bytes;
}

}

// m_held_events reads m_options because `options` has been moved from by then. The quick-paste
// host is declared before the object that refers to it, so it also outlives it. The hooks capture
// `this` and go in last, once the members exist.
Shell::Shell(const context::AppContext& context, platform::Webviews& webviews, ShellOptions options)
    : m_context(context), m_webviews(webviews), m_options(std::move(options))
    , m_held_events(m_options.held_while_hidden)
    , m_quick_paste_host(std::make_unique<ShellQuickPasteHost>(*this))
    , m_quick_paste(std::make_unique<quick_paste::QuickPaste>(*m_quick_paste_host))
{
    platform::WebviewHooks hooks;
    hooks.page_scheme = [this](const platform::SchemeRequest& request) {
        return scheme_response(context::serve_asset(*m_context.assets, m_context.config.security_policy, request.uri));
    };
    hooks.local_file_scheme = [this](const platform::SchemeRequest& request) { return serve_local_file(request); };
    hooks.on_message = [this](const platform::PageMessage& message, platform::EnvelopeFn envelope) {
        handle_message(message, std::move(envelope));
    };
    hooks.on_window_event = [this](const platform::WindowEvent& event) { return handle_window_event(event); };
    hooks.on_page_load = [this](const std::string& label, platform::PageLoadStage stage) { handle_page_load(label, stage); };
    hooks.on_file_drop = [this](const std::string& label, const std::vector<std::string>& paths) {
        if (auto payload = file_drop_payload(label, paths); payload && is_drop_zone(label))
            deliver(std::string(file_drop_event), context::json_text(*payload), std::nullopt);
    };
    m_webviews.set_hooks(std::move(hooks));
}

// The flag goes up first so that workers in spawn_after or on_main give up; m_workers is destroyed
// right after this body and must not wait for a main thread that is busy here.
Shell::~Shell()
{
    m_stopping = true;
    m_webviews.set_hooks({});
}

// A window built invisible is marked hidden at once, so that holding its events does not depend on
// a Hidden event for a window never shown.
Status Shell::create_window(const platform::WindowOptions& options)
{
    TRY_STATUS(m_webviews.create_window(options));
    if (!options.visible)
        m_held_events.hidden(options.label);
    if (m_states)
        m_states->on_window_ready(options.label);
    return {};
}

// Sleeps at most 50 ms at a time so a stop is noticed soon: a 5 s delay checks the flag about a
// hundred times, and a zero delay runs the task without sleeping. The wait occupies a worker
// thread for its whole length.
void Shell::spawn_after(std::chrono::milliseconds delay, std::function<void()> task)
{
    spawn([this, delay, task = std::move(task)] {
        auto due = std::chrono::steady_clock::now() + delay;
        while (std::chrono::steady_clock::now() < due) {
            if (m_stopping)
                return;
            std::this_thread::sleep_for(std::min(std::chrono::milliseconds(50), delay));
        }
        task();
    });
}

// Call this before creating windows: create_window announces a window to m_states only if it is
// already set. The quick-paste label is the excluded one.
void Shell::load_window_states(const std::filesystem::path& folder)
{
    m_states = std::make_unique<WindowStates>(*this, folder, std::set<std::string, std::less<>>{quickpaste_label});
}

std::string Shell::page_url(std::string_view page) const
{
    return std::string(context::page_origin) + "/" + std::string(page);
}

void Shell::set_data_folder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> folders;
    for (const auto& name : m_context.config.local_file_folders)
        folders.push_back(folder / name);
    m_local_files.set_folders(folders);
}

void Shell::emit(const std::string& event, const nlohmann::json& payload, std::optional<std::string> target)
{
    emit_text(event, context::json_text(payload), std::move(target));
}

void Shell::emit_text(const std::string& event, std::string payload_json, std::optional<std::string> target)
{
    post([this, event, payload = std::move(payload_json), target = std::move(target)] { deliver(event, payload, target); });
}

void Shell::deliver(const std::string& event, const std::string& payload_json, const std::optional<std::string>& target)
{
    HeldEvent delivered{event, payload_json};
    for (const auto& label : m_listeners.targets(event, target))
        if (!m_held_events.hold(label, delivered))
            evaluate_event(label, delivered);
}

void Shell::evaluate_event(const std::string& label, const HeldEvent& event)
{
    // Events never reach a page of another origin.
    if (!m_webviews.page_url(label).starts_with(std::string(context::page_origin) + "/"))
        return;
    // The payload is spliced in as it stands, so it must already be valid JSON, while json_text
    // quotes the name. Event "a" with payload true becomes {"event":"a","payload":true}.
    std::string detail = "{\"event\":" + context::json_text(event.event) + ",\"payload\":" + event.payload_json + "}";
    (void)m_webviews.evaluate(label, "window.dispatchEvent(new CustomEvent('corvanta:event', { detail: " + detail + " }));");
}

void Shell::quit(int status)
{
    m_stopping = true;
    post([this, status] {
        if (m_options.before_quit)
            m_options.before_quit();
        m_webviews.quit(status);
    });
}

// Returns true only for a close request on a window that is hidden instead, even if the hide
// fails. Taking window_tasks_lock() here could deadlock with a worker that holds it while waiting
// in on_main for this thread.
bool Shell::handle_window_event(const platform::WindowEvent& event)
{
    using Kind = platform::WindowEventKind;
    bool keep_open = false;
    if (event.kind == Kind::Destroyed) {
        m_listeners.forget(event.label);
        m_held_events.destroyed(event.label);
    } else if (event.kind == Kind::Hidden) {
        m_held_events.hidden(event.label);
    } else if (event.kind == Kind::Shown) {
        // Still listening: a page may have stopped while it was away.
        for (const auto& held : m_held_events.shown(event.label))
            if (!m_listeners.targets(held.event, event.label).empty())
                evaluate_event(event.label, held);
    }
    if (m_states)
        m_states->on_window_event(event);
    if (event.label == quickpaste_label)
        follow_quick_paste(event);
    // Closing a window only hides it; the quick-paste window and the drop
    // zones really close, and the page that opened a drop zone learns of it.
    if (event.kind == Kind::CloseRequested && is_drop_zone(event.label)) {
        deliver(std::string(close_requested_event), context::json_text(nlohmann::json{{"label", event.label}}), std::nullopt);
    } else if (event.kind == Kind::CloseRequested && event.label != quickpaste_label) {
        save_open_windows(*this);
        if (auto hidden = hide_app_window(*this, event.label); !hidden)
            log::err("Failed to hide the window: " + hidden.error().message);
        else
            save_open_windows(*this);
        keep_open = true;
    }
    if (m_options.on_window_event)
        m_options.on_window_event(*this, event);
    return keep_open;
}

void Shell::follow_quick_paste(const platform::WindowEvent& event)
{
    if (event.kind == platform::WindowEventKind::Destroyed) {
        m_quick_paste->on_destroyed();
    } else if (event.kind == platform::WindowEventKind::Resized) {
        if (auto size = m_webviews.inner_size(event.label))
            m_quick_paste->on_resized(size->width, size->height);
    }
}

void Shell::handle_page_load(const std::string& label, platform::PageLoadStage stage)
{
    if (stage == platform::PageLoadStage::Started) {
        // The new document has subscribed to nothing yet; listeners or held events left from the
        // old page would send it events it never asked for.
        m_listeners.forget(label);
        m_held_events.forget(label);
    }
    if (m_options.on_page_load)
        m_options.on_page_load(*this, label, stage);
}

platform::SchemeResponse Shell::serve_local_file(const platform::SchemeRequest& request) const
{
    auto path = context::local_file_path(request.uri);
    // Checked before the file is touched, so a path outside the grants gets the same 403 whether
    // or not it exists.
    if (!path || !m_local_files.allows(*path))
        return refusal(403, "Forbidden");
    std::error_code error;
    std::uint64_t size = std::filesystem::file_size(*path, error);
    if (error)
        return refusal(404, "Not found");
    // Readable by the program's own pages only.
    platform::SchemeResponse response{200, context::media_type_for_file(*path),
        {{"Accept-Ranges", "bytes"}, {"Access-Control-Allow-Origin", context::page_origin}}, {}};
    // Both ends are inclusive: a 1000-byte file without a Range header gives 0 to 999. The test on
    // size keeps an empty file from wrapping 0 - 1 to a huge number.
    context::ByteRange range{0, size ? size - 1 : 0};
    if (std::string asked = header_value(request.headers, "Range"); !asked.empty()) {
        auto parsed = context::parse_byte_range(asked, size);
        if (!parsed)
            return platform::SchemeResponse{416, "text/plain", {{"Content-Range", "bytes */" + std::to_string(size)}}, {}};
        range = *parsed;
        response.status = 206;
        response.headers.emplace_back("Content-Range",
            "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" + std::to_string(size));
    }
    // Inclusive ends need the + 1: a range of 100 to 199 reads 100 bytes. An empty file has no
    // last byte, so its count must be 0, not 1.
    auto bytes = read_bytes(*path, range.first, size ? range.last - range.first + 1 : 0);
    if (!bytes)
        return refusal(404, "Not found");
    response.body = std::move(*bytes);
    return response;
}

}
