#include "unit/clipboard/pipeline_fixture.hpp"

#include <thread>

#include "services/text/base64.hpp"

namespace corvanta::clipboard {
namespace {

TEST_F(Pipeline, StoresTrimmedTextAnnouncesItAndIgnoresTheRepeat)
{
    m_clipboard.set_foreground(7, "Terminal");
    copy_and_notify(text("  hello world \n", "Editor"));
    ASSERT_EQ(rows(), 1);
    auto stored = history_service::get_newest_clipboard_history(database()).value();
    EXPECT_EQ(stored.value, "hello world");
    EXPECT_EQ(stored.copied_from_app, "Editor");
    EXPECT_EQ(m_events, std::vector<std::string> { "clipboard://clipboard-monitor/update \"clipboard update\"" });
    EXPECT_EQ(m_tray.m_rebuilds, 1);  // the menu's recent entries
    // Settling: five quiet polls of 10 ms.
    EXPECT_EQ(m_clipboard.pauses(), std::vector<std::chrono::milliseconds>(5, 10ms));
    notify();  // the same change announced again
    EXPECT_EQ(m_clipboard.calls(FakeOperation::Formats), 1);
    EXPECT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_tray.m_rebuilds, 1);
}

TEST_F(Pipeline, SettlingFollowsFastChangesAndRecordsEveryApp)
{
    m_clipboard.copy(text("first", "Vault"));
    m_clipboard.copy_at(25ms, text("second", "Editor"));
    set(testing::bool_setting("isExclusionAppListEnabled", true));
    set(testing::text_setting("historyExclusionAppList", "other\nVAULT"));
    notify();
    EXPECT_EQ(rows(), 0);  // an app seen during the change is excluded
    m_settings.clear();
    m_clipboard.copy_at(m_clipboard.elapsed() + 20ms, text("third", "Writer"));
    m_clipboard.copy(text("second", "Editor"));
    notify();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(newest_value(), "third");
    EXPECT_EQ(history_service::get_newest_clipboard_history(database())->copied_from_app, "Writer");
}

TEST_F(Pipeline, OwnCopiesAreNamedByTheForegroundWindow)
{
    m_clipboard.set_foreground(3, "Corvanta");
    copy_and_notify(text("from us"));
    EXPECT_EQ(history_service::get_newest_clipboard_history(database())->copied_from_app, "Corvanta");
    EXPECT_LE(m_clipboard.foreground_name_lookups(), 1);
}

TEST_F(Pipeline, TextSkipRules)
{
    std::string e_acute = "\u00e9";
    struct Case {
        std::vector<models::Setting> settings;
        std::string text;
        bool stored;
    };
    for (const auto& c : std::vector<Case> {
             { {}, "   ", false },
             { { testing::bool_setting("isHistoryAutoTrimOnCaputureEnabled", false) }, "   ", true },
             { {}, std::string(5000, 'a'), true },
             { {}, std::string(5001, 'b'), false },
             { {}, std::string(4998, 'c') + e_acute, true },
             { {}, std::string(4999, 'd') + e_acute, false },
             { { testing::int_setting("clipTextMaxLength", 0) }, std::string(9000, 'e'), true },
             { { testing::int_setting("clipTextMaxLength", -1) }, std::string(9000, 'f'), true },
             { { testing::int_setting("clipTextMinLength", -1) }, "short", false },
             { { testing::int_setting("clipTextMinLength", 6) }, "short", false },
             { { testing::bool_setting("isExclusionListEnabled", true), testing::text_setting("historyExclusionList", "secret") },
                 "line\nMY SECRET KEY", false },
             { { testing::bool_setting("isExclusionListEnabled", false), testing::text_setting("historyExclusionList", "secret") },
                 "a secret", true },
         }) {
        m_settings.clear();
        for (const auto& setting : c.settings)
            set(setting);
        exec("DELETE FROM clipboard_history");
        copy_and_notify(text(c.text, "App"));
        EXPECT_EQ(rows(), c.stored ? 1 : 0) << c.text.substr(0, 20) << " " << c.text.size();
    }
}

TEST_F(Pipeline, TextWinsOverImagesAndImagesAreStoredAlone)
{
    copy_and_notify(FakeContent { .text = "caption", .png = png_of(20, 10, 3) });
    EXPECT_EQ(newest_value(), "caption");
    EXPECT_EQ(m_clipboard.calls(FakeOperation::ReadPng), 0);

    copy_and_notify(FakeContent { .png = png_of(30, 20, 5), .owner = "Paint" });
    auto image = history_service::get_newest_clipboard_history(database()).value();
    EXPECT_EQ(image.is_image, true);
    EXPECT_EQ(image.image_width, 30);
    EXPECT_EQ(image.copied_from_app, "Paint");

    set(testing::bool_setting("isImageCaptureDisabled", true));
    copy_and_notify(FakeContent { .png = png_of(40, 20, 9) });
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(m_clipboard.calls(FakeOperation::ReadPng), 1);
}

TEST_F(Pipeline, TextBytesAreCutAtNulAndInvalidTextFallsBackToImages)
{
    copy_and_notify(text(std::string("abc\0def", 7)));
    EXPECT_EQ(newest_value(), "abc");
    copy_and_notify(FakeContent { .text = "bad \xff bytes", .png = png_of(16, 16, 2) });
    EXPECT_EQ(history_service::get_newest_clipboard_history(database())->is_image, true);
}

TEST_F(Pipeline, BrokenPngFallsBackToBmp)
{
    auto broken = png_of(8, 8, 1);
    broken.resize(20);
    images::Bytes bmp = { 'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,
        0, 0, 0, 0, 8, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0 };
    copy_and_notify(FakeContent { .png = broken, .bmp = bmp });
    auto stored = history_service::get_newest_clipboard_history(database()).value();
    EXPECT_EQ(stored.image_width, 2);
    copy_and_notify(FakeContent { .png = broken });
    EXPECT_EQ(rows(), 1);
}

TEST_F(Pipeline, SecretsAreNeverReadOrStored)
{
    copy_and_notify(FakeContent { .text = "hunter2", .secret = true, .owner = "KeePassXC" });
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(m_clipboard.calls(FakeOperation::ReadText), 0);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(Pipeline, NothingHappensBeforeTheSettingsStoreIsReady)
{
    m_ready = false;
    copy_and_notify(text("during start-up"));
    EXPECT_EQ(m_clipboard.calls(FakeOperation::Formats), 0);
    m_ready = true;
    notify();
    EXPECT_EQ(newest_value(), "during start-up");
}

TEST_F(Pipeline, DisabledHistoryStoresAndCountsNothing)
{
    set(testing::bool_setting("isHistoryEnabled", false));
    copy_and_notify(text("ignored"));
    EXPECT_EQ(m_clipboard.calls(FakeOperation::Formats), 0);
    // Switched off while the change was read: its sequence is kept, nothing counted.
    m_settings.clear();
    m_clipboard.copy(text("late"));
    m_clipboard.at(m_clipboard.elapsed() + 20ms, [this](FakeClipboard&) { set(testing::bool_setting("isHistoryEnabled", false)); });
    notify();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(history().read_capture_counter(), 0);
    EXPECT_EQ(m_monitor.last_sequence, m_clipboard.sequence_number());
}

TEST_F(Pipeline, EveryTwoHundredthChangeRunsTheJobs)
{
    for (int index = 0; index < 199; ++index)
        copy_and_notify(FakeContent {});
    EXPECT_EQ(m_job_runs, 0);
    copy_and_notify(FakeContent {});
    EXPECT_EQ(m_job_runs, 1);
    EXPECT_EQ(history().read_capture_counter(), 0);
}

// Changes the clipboard while each of the first reads is in progress.
class RestlessClipboard final : public platform::Clipboard {
public:
    RestlessClipboard(FakeClipboard& inner, int restless_reads) : m_inner(inner), m_left(restless_reads) { }
    std::uint32_t sequence_number() override { return m_inner.sequence_number(); }
    Result<platform::ChangeWait> wait_for_change(std::chrono::milliseconds timeout) override { return m_inner.wait_for_change(timeout); }
    Result<platform::ClipboardFormats> available_formats() override { return m_inner.available_formats(); }
    Result<std::string> read_text(const platform::ClipboardFormats& formats) override
    {
        if (m_left-- > 0)
            m_inner.copy(text("calm"));
        return m_inner.read_text(formats);
    }
    Result<platform::Bytes> read_image(const platform::ClipboardFormats& f, platform::ImageFormat i) override { return m_inner.read_image(f, i); }
    std::optional<std::string> owner_app_name() override { return m_inner.owner_app_name(); }
    platform::WindowId foreground_window() override { return m_inner.foreground_window(); }
    std::optional<std::string> foreground_app_name(platform::WindowId window) override { return m_inner.foreground_app_name(window); }
    Status write_text(std::string_view utf8) override { return m_inner.write_text(utf8); }
    Status write_png(platform::Bytes png) override { return m_inner.write_png(std::move(png)); }
    void pause(std::chrono::milliseconds duration) override { m_inner.pause(duration); }
    std::chrono::steady_clock::time_point now() override { return m_inner.now(); }
    void close() override { m_inner.close(); }

private:
    FakeClipboard& m_inner;
    int m_left;
};

TEST_F(Pipeline, RestlessClipboardYieldsNothingAndKeepsItsApps)
{
    RestlessClipboard restless(m_clipboard, 3);
    set(testing::bool_setting("isExclusionAppListEnabled", true));
    set(testing::text_setting("historyExclusionAppList", "restless"));
    m_clipboard.copy(text("one", "Restless"));
    handle_clipboard_update(m_monitor, restless, host());
    EXPECT_EQ(rows(), 0);
    ASSERT_TRUE(m_monitor.pending_candidates);
    EXPECT_EQ(m_monitor.pending_candidates->front(), "Restless");
    // The same change read again: the earlier apps join its exclusion check.
    handle_clipboard_update(m_monitor, restless, host());
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(m_monitor.pending_candidates);
    // A later change no longer carries them.
    copy_and_notify(text("calm again"));
    EXPECT_EQ(rows(), 1);
}

TEST_F(Pipeline, LimitIsAppliedAfterAStoredCapture)
{
    insert_entries("old", 100, now_ms() - 10'000);
    set(testing::bool_setting("isHistoryLimitEnabled", true));
    set(testing::int_setting("historyLimit", 100));
    copy_and_notify(text("newest"));
    EXPECT_EQ(rows(), 100);
    EXPECT_FALSE(row("old0"));
}

TEST_F(Pipeline, ServiceThreadCapturesAndReportsErrors)
{
    auto fake = std::make_unique<FakeClipboard>();
    auto* clipboard = fake.get();
    clipboard->use_real_waits(true);
    clipboard->fail_next(FakeOperation::Wait, Error("connection lost"));
    ClipboardService service(std::move(fake));
    service.start(host());
    clipboard->copy(text("through the thread"));
    for (int tries = 0; tries < 200 && rows() == 0; ++tries)
        std::this_thread::sleep_for(10ms);
    service.stop();
    EXPECT_EQ(rows(), 1);
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.front(), "clipboard://clipboard-monitor/update/error \"connection lost\"");
}

TEST_F(Pipeline, WritesGoToTheClipboard)
{
    auto fake = std::make_unique<FakeClipboard>();
    auto* clipboard = fake.get();
    ClipboardService service(std::move(fake));
    EXPECT_TRUE(service.write_text("ours"));
    EXPECT_EQ(clipboard->written_texts(), std::vector<std::string> { "ours" });
    EXPECT_TRUE(write_base64_image(service.clipboard(), text::base64_encode(png_of(4, 4, 1))));
    EXPECT_EQ(clipboard->written_pngs().size(), 1u);
    std::string base64 = "iVBORw0KGgo=";  // a signature only: no image
    EXPECT_FALSE(write_base64_image(service.clipboard(), base64));
    EXPECT_FALSE(write_base64_image(service.clipboard(), "data:image/png;base64,AAAA"));
    EXPECT_EQ(report_clipboard_write_error(Error("busy")).error().message, "Failed to write to clipboard");
    EXPECT_EQ(clipboard->written_pngs().size(), 1u);
}

}
}
