/*
 * Checks how a form is filled in: a page is opened, then the fields are worked through in order
 * with clipboard writes, key taps and waits. Desktop supplies fakes for the keyboard, the opener
 * and the clipboard through seams, and steps turns what they recorded into one line to compare.
 * The failure test shows that an error from the opener or the clipboard ends the run with its
 * message.
 */
#include "services/actions/forms.hpp"

#include <gtest/gtest.h>

using namespace corvanta;
using models::ClipFormKeyPress;
using models::FormField;

namespace {

struct Desktop {
    platform::FakeKeyboard keyboard;
    platform::FakeOpener opener;
    std::vector<std::string> written;
    // Compared with the number of texts written so far: 1 lets the first write through and refuses
    // the second. The default -1 matches no count.
    int fail_write_at = -1;

    actions::FormDesktop seams()
    {
        // The same fake keyboard fills both places, so waits and key events share one clock. The
        // lambda captures this, so the Desktop has to outlive the run.
        return { { keyboard, keyboard }, opener, [this](std::string_view text) -> Status {
                    if (int(written.size()) == fail_write_at)
                        return fail("clipboard busy");
                    written.emplace_back(text);
                    return {};
                } };
    }

    // "w300 C 'x' v Tab" style: waits, clipboard writes and key taps in order.
    std::string steps() const
    {
        std::string out;
        size_t sleep_index = 0;
        auto sleeps = keyboard.sleeps();
        std::chrono::milliseconds clock { 0 };
        for (const auto& event : keyboard.events()) {
            // Merges two separate records by time: waits are added up until they reach the moment
            // of the event, so a wait made after a key is held back for the next one. With waits
            // 300 and 300 and a key at 600, both are printed before the key.
            while (sleep_index < sleeps.size() && clock < event.at)
                clock += sleeps[sleep_index], out += "w" + std::to_string(sleeps[sleep_index++].count()) + " ";
            // Leaving out releases and Control makes a paste show up as a plain v.
            if (event.motion == platform::KeyMotion::Down && event.key != platform::Key::ControlLeft)
                out += std::string(platform::key_name(event.key)) + " ";
        }
        while (sleep_index < sleeps.size())
            out += "w" + std::to_string(sleeps[sleep_index++].count()) + " ";
        // Written texts carry no time, so they follow as a group after the keys and waits.
        for (const auto& text : written)
            out += "[" + text + "]";
        return out;
    }
};

FormField value_field(std::string value, std::optional<ClipFormKeyPress> keys = std::nullopt)
{
    FormField field;
    field.value = std::move(value);
    field.is_enable = true;
    field.press_keys_after_paste = keys;
    return field;
}

FormField delay_field(std::string value)
{
    FormField field;
    field.is_delay_only = true;
    // The keys-only flag and Enter are set as well, to show that the delay wins: the expected
    // steps have no Return for this field.
    field.is_press_keys_only = true;
    field.press_keys_after_paste = ClipFormKeyPress::Enter;
    field.value = std::move(value);
    field.is_enable = true;
    return field;
}

}

TEST(Forms, DelayValues)
{
    // Digits may have a leading plus and trailing s letters; other forms give 0, as does a number
    // too large for 64 bits.
    const std::pair<const char*, std::uint64_t> cases[] = { { "5s", 5 }, { "+5", 5 }, { "12ss", 12 }, { "0s", 0 }, { "", 0 },
        { "five", 0 }, { "5m", 0 }, { "-1s", 0 }, { "2 s", 0 }, { "1.5", 0 }, { "99999999999999999999", 0 } };
    for (const auto& [value, seconds] : cases)
        EXPECT_EQ(actions::form_delay_seconds(value), seconds) << value;
}

TEST(Forms, OpensThePageThenTypesFieldsWithTheirWaits)
{
    Desktop desktop;
    models::FormOptions form;
    form.open_url = "example.test/login";
    FormField skipped = value_field("not enabled");
    // An unset flag skips the field; it need not be false.
    skipped.is_enable.reset();
    FormField keys_only;
    keys_only.is_enable = true;
    keys_only.is_press_keys_only = true;
    keys_only.press_keys_after_paste = ClipFormKeyPress::Enter;
    form.fields = { value_field("ann", ClipFormKeyPress::TabTab), skipped, delay_field("2s"), keys_only, value_field("pw") };

    auto result = actions::run_form_fill(form, desktop.seams());
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(desktop.opener.m_opened_uris, std::vector<std::string> { "https://example.test/login" });
    // The 1000 goes with the opened page. The value ann gives w300 w300 v, then w300 Tab Tab for
    // its keys; the delay gives w2000; the keys-only field gives w300 Return; pw gives w300 w300
    // v.
    EXPECT_EQ(desktop.steps(), "w1000 w300 w300 v w300 Tab Tab w2000 w300 Return w300 w300 v [ann][pw]");
}

TEST(Forms, FailuresStopTheRun)
{
    Desktop desktop;
    desktop.fail_write_at = 1;
    models::FormOptions form;
    form.fields = { value_field("one"), value_field("two"), value_field("three") };
    auto result = actions::run_form_fill(form, desktop.seams());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "Failed to write to clipboard: clipboard busy");
    EXPECT_EQ(desktop.written, std::vector<std::string> { "one" });

    Desktop refused;
    // The opener fails before the first field is reached, so nothing is written.
    refused.opener.m_failure = "no handler";
    form.open_url = "";
    result = actions::run_form_fill(form, refused.seams());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "Failed to open url: no handler");
    EXPECT_TRUE(refused.written.empty());

    Desktop disabled;
    // The form still has an address, but this flag keeps it from being opened, and the wait that
    // goes with the page is dropped too.
    form.is_open_url_disabled = true;
    form.fields.clear();
    EXPECT_TRUE(actions::run_form_fill(form, disabled.seams()));
    EXPECT_TRUE(disabled.opener.m_opened_uris.empty());
    EXPECT_TRUE(disabled.keyboard.sleeps().empty());
}
