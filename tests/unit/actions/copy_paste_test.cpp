/*
 * Runs the copy and paste actions against FakeCopyDesktop and checks three traces: the answer
 * text, what reached the clipboard or opener, and which keys went down at what virtual time. Key
 * presses and written texts pile up within a fixture, so scenarios that must not see each other's
 * traces use separate ones. Delays are passed in seconds and show up in the key times as
 * milliseconds.
 */
#include "services/actions/copy_paste.hpp"
#include "support/fake_actions.hpp"

#include <gtest/gtest.h>

#include "services/actions/image_not_found.hpp"
#include "support/log.hpp"
#include "support/status_text.hpp"

using namespace corvanta;
using platform::Key;
using platform::KeyMotion;

namespace {

struct Fixture : corvanta::testing::FakeCopyDesktop {
    // Uses the one id "c1", so a second call changes the value and options of the same item but
    // leaves its other fields, such as is_link, as they were. The reference lets a test set
    // further fields in place.
    schema::Item& item(std::string value, std::optional<std::string> options = std::nullopt)
    {
        auto& out = records.items["c1"];
        out.item_id = "c1";
        out.value = std::move(value);
        out.item_options = std::move(options);
        return out;
    }

    // Key downs with their virtual times, e.g. "v@1000 Tab@1300".
    std::string keys() const
    {
        std::string out;
        // Key releases and ControlLeft are skipped, so a paste shows as a single "v".
        for (const auto& event : keyboard.events())
            if (event.motion == KeyMotion::Down && event.key != Key::ControlLeft)
                out += (out.empty() ? "" : " ") + std::string(platform::key_name(event.key)) + "@" + std::to_string(event.at.count());
        return out;
    }
};

}

TEST(CopyPaste, TextsAndFailedWrites)
{
    Fixture fixture;
    EXPECT_EQ(corvanta::testing::status_text(actions::copy_paste(fixture.host, "hello", 0)), "ok");
    EXPECT_EQ(fixture.keys(), "v@0");
    fixture.refuse_writes();
    log::Capture capture;
    EXPECT_EQ(corvanta::testing::status_text(actions::copy_paste(fixture.host, "refused", 2)), "Failed to write to clipboard");
    // Still only the first paste: after a refused write no key is pressed, or the target would
    // receive old clipboard content. The caller gets the general message, while the log also holds
    // the cause.
    EXPECT_EQ(fixture.keys(), "v@0");
    EXPECT_TRUE(capture.contains("Failed to write to clipboard: owner lost"));
}

TEST(CopyPaste, HistoryEntries)
{
    Fixture fixture;
    models::ClipboardHistory text;
    // Placeholders and markup must come out unchanged: history text is copied as it was captured.
    text.value = "{{date}} [b]raw[/b]";
    text.is_image = true; // without is_link stored false it stays text
    fixture.records.history["text"] = text;
    models::ClipboardHistory empty;
    // As is_link is not set, this entry too is taken as text, and having no value it fails.
    empty.is_image = true;
    fixture.records.history["empty"] = empty;
    models::ClipboardHistory image;
    image.is_image = true;
    image.is_link = false;
    // The entry counts as an image, but its file does not exist, so the "not found" picture is
    // expected on the clipboard.
    image.image_path_full_res = "/nonexistent/corvanta.png";
    fixture.records.history["image"] = image;

    EXPECT_EQ(corvanta::testing::status_text(actions::copy_paste_history_item(fixture.host, "missing", 0)), "History item not found");
    EXPECT_EQ(corvanta::testing::status_text(actions::copy_history_item(fixture.host, "empty")), "History item value is missing");
    EXPECT_EQ(corvanta::testing::status_text(actions::copy_paste_history_item(fixture.host, "text", 1)), "ok");
    EXPECT_EQ(fixture.texts(), std::vector<std::string> { "{{date}} [b]raw[/b]" });
    EXPECT_EQ(corvanta::testing::status_text(actions::copy_history_item(fixture.host, "image")), "ok");
    EXPECT_EQ(fixture.clipboard.written_pngs(), std::vector<platform::Bytes> { corvanta::testing::clipboard_png_of(actions::image_not_found_png_base64()) });
    // One paste from four calls: the missing entry failed, and the two copy_history_item calls
    // press nothing.
    EXPECT_EQ(fixture.keys(), "v@1000");
}

TEST(CopyPaste, ClipPasteWaitsThenPressesItsKeys)
{
    Fixture fixture;
    fixture.item("text", R"({"pressKeysAfterPaste":"TabEnter"})");
    EXPECT_EQ(actions::run_answer_text(actions::copy_paste_clip_item(fixture.host, "c1", 1, false)), "ok");
    // The paste comes after 1 s and the extra keys 300 ms later: 1000 + 300 = 1300. "TabEnter"
    // gives two keys at the same time.
    EXPECT_EQ(fixture.keys(), "v@1000 Tab@1300 Return@1300");

    Fixture copy_only;
    copy_only.item("text", R"({"pressKeysAfterPaste":"Tab"})");
    // The final `true` asks for a copy only, which drops the keys after the paste as well as the
    // paste.
    EXPECT_EQ(actions::run_answer_text(actions::copy_paste_clip_item(copy_only.host, "c1", 1, true)), "ok");
    EXPECT_EQ(copy_only.keys(), "");

    Fixture broken;
    // Options that do not parse must not block the paste; they only mean no extra keys.
    broken.item("text", "not json");
    EXPECT_EQ(actions::run_answer_text(actions::copy_paste_clip_item(broken.host, "c1", 0, false)), "ok");
    EXPECT_EQ(broken.keys(), "v@0");

    Fixture invalid;
    // Removes the value altogether, which is not the same as an empty text: an item without a
    // value is refused before a key is pressed.
    invalid.item("").value.reset();
    EXPECT_EQ(actions::run_answer_text(actions::copy_paste_clip_item(invalid.host, "c1", 0, false)), "Item is not valid");
    EXPECT_EQ(invalid.keys(), "");
}

TEST(CopyPaste, LinksOpenOnlyFromTheMenu)
{
    Fixture fixture;
    fixture.item("example.test").is_link = true;
    EXPECT_EQ(actions::run_answer_text(actions::copy_paste_clip_item(fixture.host, "c1", 0, false)), "ok");
    // Pasting treats the link as plain text, without adding a scheme.
    EXPECT_EQ(fixture.texts(), std::vector<std::string> { "example.test" });
    EXPECT_EQ(actions::run_answer_text(actions::copy_clip_item(fixture.host, "c1", true)), "link_or_app");
    EXPECT_EQ(fixture.opener.m_opened_uris, std::vector<std::string> { "https://example.test" });

    Fixture tray;
    tray.item("example.test").is_link = true;
    actions::run_menu_item_action(tray.host, "c1", false, 3);
    // A link item run from the tray is not pasted, although copy-only is false and a delay is
    // given.
    EXPECT_EQ(tray.keys(), "");
}

TEST(CopyPaste, FormsAreNotPastedASecondTime)
{
    for (bool from_tray : { false, true }) {
        Fixture fixture;
        auto& form = fixture.item("");
        form.is_form = true;
        form.form_template_options = R"({"formOptions":{"fields":[{"value":"ann","isEnable":true}]},"templateOptions":[]})";
        form.item_options = R"({"pressKeysAfterPaste":"Enter"})";
        if (from_tray)
            actions::run_menu_item_action(fixture.host, "c1", false, 3);
        else
            EXPECT_EQ(actions::run_answer_text(actions::copy_paste_clip_item(fixture.host, "c1", 0, false)), "ok");
        // A single "v" at 600 and no Return, though the options ask for Enter. From the tray a
        // second paste would show up as another "v" after the 3 s delay.
        EXPECT_EQ(fixture.keys(), "v@600") << from_tray;
    }
}

TEST(CopyPaste, TrayPastesAfterItsDelayUnlessCopyOnlyOrFailed)
{
    Fixture fixture;
    fixture.item("text", R"({"pressKeysAfterPaste":"Tab"})");
    actions::run_menu_item_action(fixture.host, "c1", false, 3);
    // 3 s before the paste, then the usual 300 ms before Tab: 3000 + 300 = 3300.
    EXPECT_EQ(fixture.keys(), "v@3000 Tab@3300");

    Fixture copy_only;
    copy_only.item("text");
    actions::run_menu_item_action(copy_only.host, "c1", true, 3);
    EXPECT_EQ(copy_only.texts(), std::vector<std::string> { "text" });
    EXPECT_EQ(copy_only.keys(), "");

    Fixture failed;
    failed.item("").value.reset();
    actions::run_menu_item_action(failed.host, "c1", false, 3);
    // With no value there is nothing to paste, so the tray must not press keys that would insert
    // whatever the clipboard held before.
    EXPECT_EQ(failed.keys(), "");
}
