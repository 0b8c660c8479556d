/*
 * Carries out a choice from the tray menu: copies or opens the item, pastes where that applies,
 * and tells the main window by an event. Choices enter through TrayItemQueue, whose one worker
 * takes them in order and runs each on a thread of its own, waiting for it to end before taking
 * the next. That thread logs failures and leaves the choice between clip, history entry and menu
 * item to use_tray_menu_item. The queue and its stop flag are shared under one mutex.
 */
#include "tray/tray_items.hpp"

#include "clipboard/clipboard_service.hpp"
#include "events/events.hpp"
#include "services/actions/date_placeholders.hpp"
#include "services/actions/key_sequences.hpp"
#include "services/actions/templates.hpp"
#include "services/text/base64.hpp"
#include "services/text/clip_text.hpp"
#include "support/files.hpp"
#include "services/settings/setting_values.hpp"
#include "support/log.hpp"

#include <nlohmann/json.hpp>

namespace corvanta::tray {

namespace {

bool is_true(const std::optional<bool>& flag) { return flag.value_or(false); }

Status copy_text_from_tray(const TrayItemHost& host, const std::string& text, bool with_date_placeholders)
{
    auto settings = host.copy.runner.settings.current();
    // Templates go first, so date placeholders are looked for in their result and not just in the
    // stored text.
    auto value = actions::apply_global_templates(text, settings);
    if (with_date_placeholders)
        value = actions::apply_date_placeholders(value, settings, {});
    auto written = host.copy.runner.clipboard.write_text(value);
    if (!written)
        return fail("Failed to write to clipboard: " + written.error().message);
    return {};
}

Status copy_image_from_tray(const TrayItemHost& host, const std::string& stored_path)
{
    std::string path = host.copy.runner.records.absolute_path(stored_path);
    auto bytes = read_whole_file(path);
    if (!bytes)
        return fail("Failed to read the image: " + bytes.error().message);
    auto encoded = text::base64_encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    Status written = clipboard::write_base64_image(host.copy.runner.clipboard, encoded);
    if (!written)
        return fail("Failed to copy the image: " + written.error().message);
    return {};
}

Status open_link(const TrayItemHost& host, const std::string& value)
{
    if (auto opened = host.copy.runner.desktop.opener.open_uri(text::ensure_link_scheme(value)); !opened)
        return fail("Failed to open url: " + opened.error().message);
    return {};
}

Status open_path(const TrayItemHost& host, const std::string& value)
{
    auto opened = host.copy.runner.engines.open_path(value, host.copy.runner.desktop.opener);
    if (!opened)
        return fail("Failed to open path: " + opened.error().message);
    return {};
}

// Copies the entry; true when it was opened instead (never pasted then).
Result<bool> use_history(const TrayItemHost& host, const std::string& history_id)
{
    auto record = host.copy.history.find(history_id);
    if (!record)
        return fail("History item not found");
    // Only a record whose is_link is present and false is copied as an image; with is_link unset,
    // even an image record is handled as text by its value.
    if (is_true(record->is_image) && record->is_link.has_value() && !*record->is_link) {
        if (!record->image_path_full_res)
            return fail("The image has no file");
        TRY_STATUS(copy_image_from_tray(host, *record->image_path_full_res));
        return false;
    }
    if (!record->value)
        return fail("The history item is empty");
    // Date placeholders in history text are left as they stand; only the global templates apply.
    TRY_STATUS(copy_text_from_tray(host, *record->value, false));
    return false;
}

// Turns the outcome of a copy into the answer of use_menu_item: false means nothing was opened, so
// the caller may paste. Only the message is passed on; the error's kind becomes Failed.
Result<bool> copied(Status status)
{
    if (!status)
        return fail(status.error().message);
    return false;
}

// Links and paths open with the default handler (GIO), never through a shell.
Result<bool> use_menu_item(const TrayItemHost& host, const models::CollectionMenuItem& item, bool copy_only)
{
    std::string value = item.value.value_or("");
    // The flags are tried as link, path, then image, and the first match wins: an item marked as
    // both link and image is handled as a link.
    if (is_true(item.is_link)) {
        if (copy_only)
            return copied(copy_text_from_tray(host, value, true));
        TRY_STATUS(open_link(host, value));
        return true;
    }
    if (is_true(item.is_path)) {
        if (copy_only)
            return copied(copy_text_from_tray(host, value, true));
        TRY_STATUS(open_path(host, value));
        return true;
    }
    // An image item without a stored file falls through and is copied as text.
    if (is_true(item.is_image) && item.image_path_full_res)
        return copied(copy_image_from_tray(host, *item.image_path_full_res));
    // An item without a value is copied by its name.
    if (value.empty())
        return copied(copy_text_from_tray(host, item.name, true));
    // Code keeps its date placeholders literally, but loses formatting tags like other text.
    return copied(copy_text_from_tray(host, text::strip_formatting_tags(value), !is_true(item.is_code)));
}

}

Status use_tray_menu_item(const TrayItemHost& host, const TrayItemTarget& target)
{
    auto settings = host.copy.runner.settings.current();
    // While the app is locked the choice is dropped and counts as success: nothing is copied and
    // no event goes out.
    if (settings::read(settings, models::setting::isAppLocked))
        return {};
    bool copy_only = settings::read(settings, models::setting::isMenuItemCopyOnlyEnabled);
    if (target.kind == TrayItemTarget::Kind::Clip) {
        // For a clip the copy-only choice and the paste delay are handed on, and no paste is
        // pressed here.
        actions::run_menu_item_action(host.copy, target.id, copy_only, std::int32_t(TRAY_PASTE_DELAY.count()));
    } else {
        // TRY leaves this function on an error, so a failed item is neither pasted nor announced
        // to the window.
        bool opened = target.kind == TrayItemTarget::Kind::History ? TRY(use_history(host, target.id))
                                                                   : TRY(use_menu_item(host, target.item, copy_only));
        // An opened item put nothing on the clipboard, so a paste would insert whatever was there
        // before.
        if (!copy_only && !opened) {
            host.copy.runner.desktop.keyboard.sleeper.sleep(TRAY_PASTE_DELAY);
            actions::press_paste_shortcut(host.copy.runner.desktop.keyboard.keys);
        }
    }
    // Sent for copied and opened items alike; the payload is the id as JSON text, so the id abc
    // goes out with its quotes.
    host.events.emit_to(MAIN_WINDOW, std::string(events::exec_menu_item_by_id), nlohmann::json(target.id).dump());
    return {};
}

void use_tray_item_thread(const TrayItemHost& host, const TrayItemTarget& target)
{
    // An exception that leaves a thread's function ends the process, so standard exceptions are
    // logged here instead.
    try {
        if (auto used = use_tray_menu_item(host, target); !used)
            log::err("Failed to use the item of the tray menu: " + used.error().message);
    } catch (const std::exception& error) {
        log::err("Failed to use the item of the tray menu: " + std::string(error.what()));
    }
}

// Waits for every item still queued, since the worker leaves its loop only when the queue is
// empty.
TrayItemQueue::~TrayItemQueue()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that the worker cannot miss the wake-up between testing the flag
        // and going to sleep.
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void TrayItemQueue::push(TrayItemTarget target)
{
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(target));
    // The first push starts the worker. It stays joinable until the destructor joins it, so no
    // second one is started.
    if (!m_worker.joinable())
        m_worker = std::thread([this] { work(); });
    m_wake.notify_one();
}

void TrayItemQueue::work()
{
    while (true) {
        TrayItemTarget target;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Waking to an empty queue means the stop flag is set.
            if (m_queue.empty())
                return;
            target = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Joining at once keeps items from overlapping, and keeps the queue and its m_host alive
        // for as long as the thread uses them.
        std::thread run([this, target = std::move(target)] { use_tray_item_thread(m_host, target); });
        run.join();
    }
}

}
