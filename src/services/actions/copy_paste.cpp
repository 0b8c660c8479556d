/*
 * Puts texts, history entries or saved clips on the clipboard and, for the paste variants, sends
 * the paste shortcut to the desktop. Texts and history entries are copied first and then handed to
 * paste_copied. Saved clips are run by run_item_action, and only an outcome of Done leads on to
 * paste_clip, which loads the item to look at its form and key options. In both paths a failure
 * before the paste means nothing is pasted.
 */
#include "services/actions/copy_paste.hpp"

#include <chrono>

#include "clipboard/clipboard_service.hpp"
#include "models/records_json.hpp"
#include "support/log.hpp"

namespace corvanta::actions {

namespace {

constexpr std::chrono::milliseconds keys_wait { 300 };

void wait_seconds(const CopyHost& host, std::int32_t delay)
{
    if (delay > 0)
        host.runner.desktop.keyboard.sleeper.sleep(std::chrono::seconds(delay));
}

// Missing options, options that do not parse and options without keys all give nothing, so bad
// option text costs the key presses but not the paste.
std::optional<models::ClipFormKeyPress> keys_after_paste(const schema::Item& item)
{
    if (!item.item_options)
        return std::nullopt;
    auto options = models::from_json_text<models::ItemField>(*item.item_options);
    return options ? options->press_keys_after_paste : std::nullopt;
}

// After a clip ran: paste it and press its keys. A form typed its own values,
// so pasting the clipboard again would type the last field twice.
Status paste_clip(const CopyHost& host, const std::string& item_id, std::int32_t delay, bool from_menu)
{
    auto item = host.runner.records.load_item(item_id);
    if (!item) {
        log::err("Failed to find item: " + item.error().message);
        return fail(ErrorKind::NotFound, "Item not found");
    }
    if (runs_as_form(*item, from_menu))
        return {};
    auto keys = keys_after_paste(*item);
    const Keyboard& keyboard = host.runner.desktop.keyboard;
    paste_after_delay(keyboard, delay);
    if (!keys)
        return {};
    // Leaves the target application time to take in the paste before the keys arrive.
    keyboard.sleeper.sleep(keys_wait);
    press_keys(keyboard.keys, *keys);
    return {};
}

// Pastes what a copy put on the clipboard; a failed copy is passed on, with no keys.
Status paste_copied(const CopyHost& host, Status copied, std::int32_t delay)
{
    TRY_STATUS(copied);
    wait_seconds(host, delay);
    press_paste_shortcut(host.runner.desktop.keyboard.keys);
    return {};
}

}

Status copy_text(const CopyHost& host, const std::string& text)
{
    if (auto written = host.runner.clipboard.write_text(text); !written)
        return clipboard::report_clipboard_write_error(written.error());
    return {};
}

// The copy runs while the arguments are evaluated, so it is done before the delay starts.
Status copy_paste(const CopyHost& host, const std::string& text, std::int32_t delay)
{
    return paste_copied(host, copy_text(host, text), delay);
}

Status copy_history_item(const CopyHost& host, const std::string& history_id)
{
    auto entry = host.history.find(history_id);
    if (!entry)
        return fail(ErrorKind::NotFound, "History item not found");
    // An image marked as a link is not copied as a file but goes on to the text branch below,
    // which needs a value.
    if (entry->is_image == true && entry->is_link == false)
        return copy_image_file(host.runner, entry->image_path_full_res);
    if (!entry->value)
        return fail(ErrorKind::Invalid, "History item value is missing");
    // History entries go out exactly as captured: no templates, placeholders or tags.
    return copy_text(host, *entry->value);
}

Status copy_paste_history_item(const CopyHost& host, const std::string& history_id, std::int32_t delay)
{
    return paste_copied(host, copy_history_item(host, history_id), delay);
}

Result<RunOutcome> copy_clip_item(const CopyHost& host, const std::string& item_id, bool copy_from_menu)
{
    return run_item_action(host.runner, item_id, copy_from_menu);
}

Result<RunOutcome> copy_paste_clip_item(const CopyHost& host, const std::string& item_id, std::int32_t delay, bool is_copy_only)
{
    auto ran = run_item_action(host.runner, item_id, false);
    // The error check must come before the dereference. An outcome other than Done goes back
    // unchanged, and copy-only stops here with the clip run but not pasted.
    if (!ran || *ran != RunOutcome::Done || is_copy_only)
        return ran;
    TRY_STATUS(paste_clip(host, item_id, delay, false));
    return RunOutcome::Done;
}

void run_menu_item_action(const CopyHost& host, const std::string& item_id, bool copy_only, std::int32_t delay)
{
    auto ran = run_item_action(host.runner, item_id, true);
    // A failed run compares unequal to Done, so errors end here too; the function has no result to
    // pass them on in.
    if (copy_only || ran != RunOutcome::Done)
        return;
    (void)paste_clip(host, item_id, delay, true);
}

}
