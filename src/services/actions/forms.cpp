/*
 * Fills in another application's form by driving the clipboard and the keyboard. The optional page
 * opens first, followed by a one-second pause, then the enabled fields run in list order. A field
 * is a delay, a set of key presses or a paste, tested in that order, so a delay flag wins over the
 * others. The first failed step ends the run and leaves the later fields untouched.
 */
#include "services/actions/forms.hpp"

#include <chrono>
#include <limits>

#include "services/text/clip_text.hpp"

namespace corvanta::actions {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds step_wait { 300 };
// The longest wait a sleep can hold without overflowing its milliseconds.
constexpr std::uint64_t longest_wait_seconds = std::uint64_t(std::numeric_limits<std::int64_t>::max() / 1000);

Status fill_field(const models::FormField& field, const FormDesktop& desktop)
{
    const Keyboard& keyboard = desktop.keyboard;
    if (field.is_delay_only.value_or(false)) {
        // A delay of 0, which is also what unreadable text gives, skips the sleep. The clamp comes
        // before the cast to a signed count, so a huge number stays positive.
        if (auto seconds = form_delay_seconds(field.value.value_or("")))
            keyboard.sleeper.sleep(std::chrono::seconds(std::int64_t(std::min(seconds, longest_wait_seconds))));
        return {};
    }
    if (field.is_press_keys_only.value_or(false)) {
        if (field.press_keys_after_paste) {
            keyboard.sleeper.sleep(step_wait);
            press_keys(keyboard.keys, *field.press_keys_after_paste);
        }
        return {};
    }
    if (!field.value)
        return {};
    keyboard.sleeper.sleep(step_wait);
    if (auto written = desktop.write_text(*field.value); !written)
        return fail("Failed to write to clipboard: " + written.error().message);
    keyboard.sleeper.sleep(step_wait);
    press_paste_shortcut(keyboard.keys);
    if (field.press_keys_after_paste) {
        keyboard.sleeper.sleep(step_wait);
        press_keys(keyboard.keys, *field.press_keys_after_paste);
    }
    return {};
}

}

std::uint64_t form_delay_seconds(std::string_view value)
{
    while (!value.empty() && value.back() == 's')
        value.remove_suffix(1);
    if (!value.empty() && value.front() == '+')
        value.remove_prefix(1);
    if (value.empty())
        return 0;
    std::uint64_t seconds = 0;
    for (char digit : value) {
        if (digit < '0' || digit > '9')
            return 0;
        std::uint64_t next = seconds * 10 + std::uint64_t(digit - '0');
        // The first test catches the multiplication, the second the added digit:
        // 1844674407370955161 followed by 6 passes the first, then wraps to 0 and is refused by
        // the second.
        if (seconds > std::numeric_limits<std::uint64_t>::max() / 10 || next < seconds * 10)
            return 0;
        seconds = next;
    }
    return seconds;
}

Status run_form_fill(const models::FormOptions& form, const FormDesktop& desktop)
{
    if (form.open_url && !form.is_open_url_disabled.value_or(false)) {
        if (auto opened = desktop.opener.open_uri(text::ensure_https_url(*form.open_url)); !opened)
            return fail("Failed to open url: " + opened.error().message);
        desktop.keyboard.sleeper.sleep(std::chrono::seconds(1));
    }
    for (const auto& field : form.fields) {
        // A field without the flag counts as disabled.
        if (!field.is_enable.value_or(false))
            continue;
        TRY_STATUS(fill_field(field, desktop));
    }
    return {};
}

}
