// Capture end to end: texts and images copied by xclip land in the database
// through the real X11 clipboard and the monitor thread; our own text is
// served to xclip; a password manager's secret is never stored.
#include "unit/history/history_fixture.hpp"

#include "clipboard/clipboard_service.hpp"
#include "support/counting_jobs.hpp"
#include "support/fake_capabilities.hpp"
#include "platform/linux/x11_clipboard.hpp"
#include "services/history/capture.hpp"
#include "services/images/image.hpp"
#include "x11_test_env.hpp"

#include <thread>

namespace corvanta::clipboard {
namespace {

using namespace std::chrono_literals;

class CaptureX11 : public testing::HistoryDatabase {
protected:
    static void SetUpTestSuite()
    {
        HistoryDatabase::SetUpTestSuite();
        s_server = testing::XvfbServer::start();
    }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        if (!s_server || !testing::program_available("xclip"))
            GTEST_SKIP() << "Xvfb or xclip is not available";
        HistoryDatabase::SetUp();
        // Real time: the double-copy rule must see real gaps.
        m_history = history_service::History::create(shared_database());
        platform::X11ClipboardOptions options;
        options.display = s_server->display();
        auto clipboard = platform::X11Clipboard::open(options);
        ASSERT_TRUE(clipboard) << clipboard.error().message;
        m_service = std::make_unique<ClipboardService>(std::move(*clipboard));
        m_service->start({ .settings = m_settings, .events = m_events, .tray = m_tray, .jobs = m_jobs, .history = *m_history });
    }

    void TearDown() override
    {
        m_service.reset();
        for (pid_t pid : m_children)
            testing::stop_process(pid);
    }

    void xclip_copy(const std::string& content, const std::string& target = "")
    {
        auto file = m_files.path() / ("copy" + std::to_string(m_children.size()));
        testing::write_file(file, content);
        std::vector<std::string> arguments { "xclip", "-quiet", "-selection", "clipboard", "-i", file.string() };
        if (!target.empty())
            arguments.insert(arguments.end(), { "-t", target });
        m_children.push_back(testing::spawn_on_display(s_server->display(), arguments));
    }

    // The newest entry once `ready` holds for it, waiting up to five seconds.
    template<typename Ready>
    std::optional<models::ClipboardHistory> wait_for(Ready&& ready)
    {
        for (int tries = 0; tries < 500; ++tries) {
            if (auto newest = history_service::get_newest_clipboard_history(database()); newest && ready(*newest))
                return newest;
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

    std::optional<models::ClipboardHistory> wait_for_value(const std::string& value)
    {
        return wait_for([&](const models::ClipboardHistory& row) { return row.value == value; });
    }

    static inline std::unique_ptr<testing::XvfbServer> s_server;
    testing::FakeSettings m_settings;
    testing::RecordingEvents m_events;
    testing::CountingTrayMenu m_tray;
    testing::CountingJobs m_jobs;
    testing::TempDir m_files;
    std::shared_ptr<history_service::History> m_history;
    std::unique_ptr<ClipboardService> m_service;
    std::vector<pid_t> m_children;
};

TEST_F(CaptureX11, CopiedTextLandsWithItsFields)
{
    xclip_copy("Grüße from xclip https://example.org/page");
    auto row = wait_for_value("Grüße from xclip https://example.org/page");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->is_link, true);
    EXPECT_EQ(row->links, "[\"https://example.org/page\"]");
    EXPECT_EQ(row->copied_from_app, "xclip");
    EXPECT_EQ(row->value_hash->size(), 40u);
}

TEST_F(CaptureX11, CopiedPngLandsAsAnImageEntry)
{
    images::RgbaImage image { 64, 40, images::Bytes(64 * 40 * 4) };
    for (std::size_t index = 0; index < image.pixels.size(); ++index)
        image.pixels[index] = static_cast<std::uint8_t>(index % 251);
    auto png = images::encode_png(image).value();
    xclip_copy(std::string(png.begin(), png.end()), "image/png");
    auto row = wait_for([](const models::ClipboardHistory& r) { return r.is_image == true; });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->image_width, 64);
    EXPECT_EQ(row->image_height, 40);
    EXPECT_TRUE(std::filesystem::exists(storage::to_absolute_path(*row->image_path_full_res)));
}

TEST_F(CaptureX11, TextLargerThanAMegabyteArrivesThroughIncr)
{
    auto no_limit = testing::int_setting("clipTextMaxLength", 0);
    ASSERT_TRUE(m_settings.save(std::span(&no_limit, 1)));
    std::string large;
    for (int line = 0; large.size() < 1'200'000; ++line)
        large += "line " + std::to_string(line) + " of a large copied text\n";
    large.pop_back();
    xclip_copy(large);
    auto row = wait_for([&](const models::ClipboardHistory& r) { return r.value_hash == history_service::sha1_hex(large); });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value->size(), large.size());
}

TEST_F(CaptureX11, OwnTextIsServedToOtherClients)
{
    ASSERT_TRUE(m_service->write_text("written by Corvanta"));
    auto pasted = testing::run_on_display(s_server->display(), { "xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING" });
    EXPECT_EQ(pasted.output, "written by Corvanta");
    // Our own copy is captured like any other.
    EXPECT_TRUE(wait_for_value("written by Corvanta"));
}

TEST_F(CaptureX11, SecretFromAPasswordManagerIsNotStored)
{
    testing::TestOwner owner(s_server->display(),
        { { "UTF8_STRING", "hunter2-password" }, { "x-kde-passwordManagerHint", "secret" } });
    owner.take();
    std::this_thread::sleep_for(800ms);
    auto asked = owner.requested();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "UTF8_STRING"), 0);
    // The monitor is alive: the next ordinary copy arrives.
    xclip_copy("after the secret");
    ASSERT_TRUE(wait_for_value("after the secret"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM clipboard_history WHERE value LIKE '%hunter2%'"), 0);
}

}
}
