// The scripted clipboard that the capture tests drive.
#include <gtest/gtest.h>

#include <thread>

#include "platform/fake/fake_clipboard.hpp"

namespace corvanta::platform {
namespace {

using namespace std::chrono_literals;

// No real time passes: pauses add up on the clock of the fake. After two pauses it stands at 20
// ms, short of the 25 ms copy; the third crosses that point and ends at 30 ms.
TEST(FakeClipboard, FiresScheduledCopiesAsPausesAdvanceTheVirtualClock)
{
    FakeClipboard clipboard;
    auto start = clipboard.now();
    auto first = clipboard.sequence_number();
    clipboard.copy_at(25ms, FakeContent{.text = "late", .owner = "Editor"});

    clipboard.pause(10ms);
    clipboard.pause(10ms);
    EXPECT_EQ(clipboard.sequence_number(), first);
    clipboard.pause(10ms);
    EXPECT_EQ(clipboard.sequence_number(), first + 1);
    EXPECT_EQ(clipboard.owner_app_name(), "Editor");
    EXPECT_EQ(clipboard.now() - start, 30ms);
    EXPECT_EQ(clipboard.pauses(), (std::vector<FakeClipboard::Duration>{10ms, 10ms, 10ms}));
    // The change made during the pause is still pending, so even a zero wait reports it. Reporting
    // consumes it, and the second wait finds nothing.
    EXPECT_EQ(clipboard.wait_for_change(0ms), ChangeWait::Changed);
    EXPECT_EQ(clipboard.wait_for_change(0ms), ChangeWait::TimedOut);
}

TEST(FakeClipboard, WaitsVirtuallyForTheNextScheduledChange)
{
    FakeClipboard clipboard;
    clipboard.copy_at(400ms, FakeContent{.text = "a"});
    // A wait that times out still moves the clock by its full length, here to 100 ms.
    EXPECT_EQ(clipboard.wait_for_change(100ms), ChangeWait::TimedOut);
    EXPECT_EQ(clipboard.elapsed(), 100ms);
    // The wait stops at the change instead of using up its time, so the clock shows 400 ms and not
    // 1100 ms.
    EXPECT_EQ(clipboard.wait_for_change(1000ms), ChangeWait::Changed);
    EXPECT_EQ(clipboard.elapsed(), 400ms);

    // The injected failure is used up by one wait; the next one already reports the closed state.
    clipboard.fail_next(FakeOperation::Wait, Error("receiving failed"));
    auto failed = clipboard.wait_for_change(10ms);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "receiving failed");
    clipboard.close();
    EXPECT_EQ(clipboard.wait_for_change(10ms), ChangeWait::Closed);
}

TEST(FakeClipboard, OffersAndReadsTheContentAsRawBytes)
{
    FakeClipboard clipboard;
    // The length is given explicitly because the text contains a NUL byte, where a plain C string
    // would end.
    const std::string raw("ab\0c\xff", 5);
    // The eight-byte PNG signature followed by one more byte.
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1};
    clipboard.copy(FakeContent{.text = raw, .png = png, .secret = true});

    auto formats = clipboard.available_formats();
    ASSERT_TRUE(formats);
    EXPECT_TRUE(formats->has_text());
    EXPECT_TRUE(formats->has_image(ImageFormat::Png));
    EXPECT_FALSE(formats->has_image(ImageFormat::Bmp));
    EXPECT_TRUE(formats->secret);
    EXPECT_TRUE(formats->offers(clipboard_secret_hint_target));
    EXPECT_EQ(clipboard.read_text(*formats), raw);
    EXPECT_EQ(clipboard.read_image(*formats, ImageFormat::Png), png);
    auto bitmap = clipboard.read_image(*formats, ImageFormat::Bmp);
    ASSERT_FALSE(bitmap);
    EXPECT_EQ(bitmap.error().message, "OSError(1): The clipboard holds no BMP image");

    // A read after the content changed sees the new content, as on X11.
    clipboard.copy(FakeContent{.bmp = Bytes{'B', 'M'}});
    // The formats still list text, but the new content holds only a bitmap, so the read fails.
    EXPECT_FALSE(clipboard.read_text(*formats));
}

TEST(FakeClipboard, InjectsFailuresAndCountsCalls)
{
    FakeClipboard clipboard;
    clipboard.copy(FakeContent{.text = "x"});
    // The count of 2 makes two reads fail and lets the third through. Failed calls are counted as
    // well, hence 3, and the Formats operation is unaffected.
    clipboard.fail_next(FakeOperation::ReadText, clipboard_error(ClipboardErrorCode::TimedOut, "slow"), 2);
    auto formats = clipboard.available_formats();
    ASSERT_TRUE(formats);
    EXPECT_EQ(clipboard.read_text(*formats).error().message, "OSError(3): slow");
    EXPECT_FALSE(clipboard.read_text(*formats));
    EXPECT_EQ(clipboard.read_text(*formats), "x");
    EXPECT_EQ(clipboard.calls(FakeOperation::ReadText), 3);
    EXPECT_EQ(clipboard.calls(FakeOperation::Formats), 1);
}

// Scripted numbers are handed out in order, repeats included, without touching the real counter.
// Once they run out, the counter shows the value it had before.
TEST(FakeClipboard, ScriptedSequenceNumbersComeFirst)
{
    FakeClipboard clipboard;
    auto counter = clipboard.sequence_number();
    clipboard.script_sequence_numbers({0, 7, 7});
    EXPECT_EQ(clipboard.sequence_number(), 0u);
    EXPECT_EQ(clipboard.sequence_number(), 7u);
    EXPECT_EQ(clipboard.sequence_number(), 7u);
    EXPECT_EQ(clipboard.sequence_number(), counter);
}

// Writing text replaces the copied content and clears its owner, so the earlier "Editor" must not
// remain.
TEST(FakeClipboard, OwnWritesBecomeTheContentWithoutOwner)
{
    FakeClipboard clipboard;
    clipboard.copy(FakeContent{.text = "theirs", .owner = "Editor"});
    ASSERT_TRUE(clipboard.write_text("ours"));
    EXPECT_EQ(clipboard.content().text, "ours");
    EXPECT_EQ(clipboard.owner_app_name(), std::nullopt);
    EXPECT_EQ(clipboard.written_texts(), std::vector<std::string>{"ours"});

    // These bytes lack the PNG signature. A refused write must leave no trace, neither in the list
    // of writes nor in the content.
    auto refused = clipboard.write_png(Bytes{'G', 'I', 'F'});
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().message.starts_with("OSError(6): "));
    EXPECT_TRUE(clipboard.written_pngs().empty());
    EXPECT_EQ(clipboard.content().text, "ours");
}

TEST(FakeClipboard, NamesForegroundWindowsAndCountsTheLookups)
{
    FakeClipboard clipboard;
    EXPECT_EQ(clipboard.foreground_window(), 0u);
    clipboard.set_foreground(42, "Terminal");
    // The callback runs when the virtual clock reaches 20 ms; a pause ending exactly there is
    // enough to fire it.
    clipboard.at(20ms, [](FakeClipboard& c) { c.set_foreground(43, std::nullopt); });
    EXPECT_EQ(clipboard.foreground_window(), 42u);
    EXPECT_EQ(clipboard.foreground_app_name(42), "Terminal");
    clipboard.pause(20ms);
    EXPECT_EQ(clipboard.foreground_window(), 43u);
    EXPECT_EQ(clipboard.foreground_app_name(43), std::nullopt);
    // Only name lookups count, including the one that found no name; the three foreground_window
    // calls do not.
    EXPECT_EQ(clipboard.foreground_name_lookups(), 2);
}

// With real waits the call blocks on actual time, so another thread has to wake it. The 10 s are
// only an upper bound that keeps a missed wake-up from hanging the test.
TEST(FakeClipboard, RealWaitsWakeOnACopyFromAnotherThread)
{
    FakeClipboard clipboard;
    clipboard.use_real_waits(true);
    std::thread copier([&] {
        std::this_thread::sleep_for(20ms);
        clipboard.copy(FakeContent{.text = "t"});
    });
    EXPECT_EQ(clipboard.wait_for_change(10s), ChangeWait::Changed);
    // The thread uses the clipboard by reference, so it must finish before the clipboard is
    // destroyed; destroying an unjoined std::thread would also end the program.
    copier.join();
}

}
}
