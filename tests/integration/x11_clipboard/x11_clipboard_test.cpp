// The X11 clipboard against a private Xvfb, with xclip as the outside client.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#undef Status

#include <random>

#include "platform/linux/x11_clipboard.hpp"
#include "support/temp_dir.hpp"
#include "x11_test_env.hpp"

namespace corvanta::platform {
namespace {

using namespace std::chrono_literals;
using testing::TestOwner;

std::string random_text(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    const std::string letters = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789\n";
    std::string text(size, ' ');
    for (char& c : text)
        c = letters[generator() % letters.size()];
    return text;
}

Bytes png_like(std::size_t size)
{
    Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::mt19937 generator(7);
    while (bytes.size() < size)
        bytes.push_back(static_cast<std::uint8_t>(generator()));
    return bytes;
}

class X11ClipboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = testing::XvfbServer::start(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        if (!s_server)
            GTEST_SKIP() << "Xvfb is not available";
        if (!testing::program_available("xclip"))
            GTEST_SKIP() << "xclip is not available";
        m_clipboard = open_clipboard();
    }

    void TearDown() override
    {
        for (pid_t pid : m_children)
            testing::stop_process(pid);
    }

    std::unique_ptr<X11Clipboard> open_clipboard(X11ClipboardOptions options = {})
    {
        options.display = display();
        auto clipboard = X11Clipboard::open(options);
        EXPECT_TRUE(clipboard) << clipboard.error().message;
        return clipboard ? std::move(*clipboard) : nullptr;
    }

    static const std::string& display() { return s_server->display(); }

    // Copies a file with xclip, which keeps serving it until it loses the clipboard.
    void xclip_copy(const std::string& content, const std::string& target = "")
    {
        auto file = m_files.path() / ("copy" + std::to_string(m_children.size()));
        testing::write_file(file, content);
        std::vector<std::string> arguments{"xclip", "-quiet", "-selection", "clipboard", "-i", file.string()};
        if (!target.empty())
            arguments.insert(arguments.end(), {"-t", target});
        m_children.push_back(testing::spawn_on_display(display(), arguments));
    }

    std::string xclip_paste(const std::string& target = "UTF8_STRING")
    {
        return testing::run_on_display(display(), {"xclip", "-selection", "clipboard", "-o", "-t", target}).output;
    }

    // Waits for the change notification of a copy made after `before`.
    void expect_change_after(std::uint32_t before)
    {
        auto waited = m_clipboard->wait_for_change(5s);
        ASSERT_TRUE(waited);
        ASSERT_EQ(*waited, ChangeWait::Changed);
        EXPECT_NE(m_clipboard->sequence_number(), before);
        EXPECT_NE(m_clipboard->sequence_number(), 0u);
    }

    static inline std::unique_ptr<testing::XvfbServer> s_server;
    testing::IsolatedHome m_home;
    testing::TempDir m_files;
    std::unique_ptr<X11Clipboard> m_clipboard;
    std::vector<pid_t> m_children;
};

TEST_F(X11ClipboardTest, ReadsTextCopiedWithXclipAndNamesItsOwner)
{
    const std::string text = "Grüße aus der Zwischenablage\nzweite Zeile";
    auto before = m_clipboard->sequence_number();
    xclip_copy(text);
    expect_change_after(before);

    auto formats = m_clipboard->available_formats();
    ASSERT_TRUE(formats) << formats.error().message;
    EXPECT_TRUE(formats->has_text());
    EXPECT_FALSE(formats->secret);
    auto read = m_clipboard->read_text(*formats);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(*read, text);
    EXPECT_EQ(m_clipboard->owner_app_name(), "xclip");
}

TEST_F(X11ClipboardTest, NamesTheOwnerByItsDesktopEntry)
{
    testing::write_file(m_home.home() / ".local/share/applications/clip-tool.desktop",
                        "[Desktop Entry]\nType=Application\nName=Clip Tool\nExec=xclip -i %f\n");
    m_clipboard = open_clipboard();
    auto before = m_clipboard->sequence_number();
    xclip_copy("named");
    expect_change_after(before);
    EXPECT_EQ(m_clipboard->owner_app_name(), "Clip Tool");
}

TEST_F(X11ClipboardTest, ReadsAPngCopiedWithXclipAndNoText)
{
    Bytes png = png_like(300 * 1024);
    auto before = m_clipboard->sequence_number();
    xclip_copy(std::string(png.begin(), png.end()), "image/png");
    expect_change_after(before);

    auto formats = m_clipboard->available_formats();
    ASSERT_TRUE(formats) << formats.error().message;
    EXPECT_FALSE(formats->has_text());
    EXPECT_TRUE(formats->has_image(ImageFormat::Png));
    auto image = m_clipboard->read_image(*formats, ImageFormat::Png);
    ASSERT_TRUE(image) << image.error().message;
    EXPECT_EQ(*image, png);

    auto text = m_clipboard->read_text(*formats);
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error().message, "OSError(1): The clipboard holds no text");
    auto bitmap = m_clipboard->read_image(*formats, ImageFormat::Bmp);
    ASSERT_FALSE(bitmap);
    EXPECT_TRUE(bitmap.error().message.starts_with("OSError(1): "));
    EXPECT_EQ(m_clipboard->owner_app_name(), "xclip");
}

TEST_F(X11ClipboardTest, ReadsATextLargerThanAMegabyteThroughIncr)
{
    std::string text = random_text(3 * 1024 * 1024 + 17, 1);
    auto before = m_clipboard->sequence_number();
    xclip_copy(text);
    expect_change_after(before);

    auto formats = m_clipboard->available_formats();
    ASSERT_TRUE(formats) << formats.error().message;
    auto read = m_clipboard->read_text(*formats);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->size(), text.size());
    EXPECT_TRUE(*read == text);
}

TEST_F(X11ClipboardTest, RefusesDataAboveTheReadLimitAndReadsOnAfterwards)
{
    X11ClipboardOptions options;
    options.max_read_bytes = 100 * 1024;
    m_clipboard = open_clipboard(options);
    // One size fits a single property, the other comes through INCR.
    for (std::size_t size : {200u * 1024, 3u * 1024 * 1024}) {
        auto before = m_clipboard->sequence_number();
        xclip_copy(random_text(size, 3));
        expect_change_after(before);
        auto formats = m_clipboard->available_formats();
        ASSERT_TRUE(formats) << formats.error().message;
        auto read = m_clipboard->read_text(*formats);
        ASSERT_FALSE(read) << size;
        EXPECT_EQ(read.error().message, "OSError(4): The clipboard data is too large");
    }
    auto before = m_clipboard->sequence_number();
    xclip_copy("small again");
    expect_change_after(before);
    auto formats = m_clipboard->available_formats();
    ASSERT_TRUE(formats) << formats.error().message;
    EXPECT_EQ(m_clipboard->read_text(*formats), "small again");
}

TEST_F(X11ClipboardTest, ServesOurOwnTextToXclipInEveryTextTarget)
{
    auto before = m_clipboard->sequence_number();
    ASSERT_TRUE(m_clipboard->write_text("Café ✓"));
    expect_change_after(before);

    EXPECT_EQ(xclip_paste("UTF8_STRING"), "Café ✓");
    EXPECT_EQ(xclip_paste("text/plain;charset=utf-8"), "Café ✓");
    EXPECT_EQ(xclip_paste("STRING"), "Caf\xE9 ?");
    std::string targets = xclip_paste("TARGETS");
    for (const char* target : {"TARGETS", "UTF8_STRING", "text/plain;charset=utf-8", "STRING"})
        EXPECT_NE(targets.find(target), std::string::npos) << target;
    EXPECT_EQ(targets.find("image/png"), std::string::npos);
    // Our own content is never attributed to an owner application.
    EXPECT_EQ(m_clipboard->owner_app_name(), std::nullopt);
}

TEST_F(X11ClipboardTest, ServesLargeTextThroughIncrToXclipAndToAnotherReader)
{
    std::string text = random_text(2 * 1024 * 1024 + 5, 2);
    ASSERT_TRUE(m_clipboard->write_text(text));
    EXPECT_TRUE(xclip_paste() == text);

    auto other = open_clipboard();
    auto formats = other->available_formats();
    ASSERT_TRUE(formats) << formats.error().message;
    auto read = other->read_text(*formats);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_TRUE(*read == text);
}

TEST_F(X11ClipboardTest, ServesOurOwnPngAndRefusesOtherBytes)
{
    Bytes png = png_like(1000);
    ASSERT_TRUE(m_clipboard->write_png(png));
    std::string served = xclip_paste("image/png");
    EXPECT_EQ(Bytes(served.begin(), served.end()), png);
    EXPECT_EQ(xclip_paste("UTF8_STRING"), "");

    auto refused = m_clipboard->write_png(Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0});
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().message.starts_with("OSError(6): "));
    served = xclip_paste("image/png");
    EXPECT_EQ(Bytes(served.begin(), served.end()), png);
}

TEST_F(X11ClipboardTest, ReportsSecretContentHavingReadOnlyTheHint)
{
    struct Case {
        std::string hint;
        bool secret;
    };
    for (const Case& c : {Case{"secret", true}, Case{"public", false}}) {
        TestOwner owner(display(), {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", c.hint}});
        auto before = m_clipboard->sequence_number();
        owner.take();
        expect_change_after(before);
        auto formats = m_clipboard->available_formats();
        ASSERT_TRUE(formats) << formats.error().message;
        EXPECT_EQ(formats->secret, c.secret) << c.hint;
        EXPECT_TRUE(formats->has_text());
        EXPECT_EQ(owner.requested(), (std::vector<std::string>{"TARGETS", "x-kde-passwordManagerHint"}));
    }
}

TEST_F(X11ClipboardTest, FallsBackToStringWhenUtf8IsRefusedAndDecodesLatin1)
{
    TestOwner owner(display(), {{"UTF8_STRING", std::nullopt}, {"STRING", "caf\xE9"}});
    auto before = m_clipboard->sequence_number();
    owner.take();
    expect_change_after(before);
    auto formats = m_clipboard->available_formats();
    ASSERT_TRUE(formats) << formats.error().message;
    EXPECT_EQ(m_clipboard->read_text(*formats), "café");
    EXPECT_EQ(owner.requested(), (std::vector<std::string>{"TARGETS", "UTF8_STRING", "STRING"}));
    // Our own test client runs in this process, so it has no owner name.
    EXPECT_EQ(m_clipboard->owner_app_name(), std::nullopt);
}

TEST_F(X11ClipboardTest, GivesUpOnAnOwnerThatNeverAnswers)
{
    X11ClipboardOptions options;
    options.conversion_timeout = 200ms;
    m_clipboard = open_clipboard(options);
    TestOwner owner(display(), {{"UTF8_STRING", "never"}}, false);
    auto before = m_clipboard->sequence_number();
    owner.take();
    expect_change_after(before);
    auto started = std::chrono::steady_clock::now();
    auto formats = m_clipboard->available_formats();
    ASSERT_FALSE(formats);
    EXPECT_EQ(formats.error().message, "OSError(3): The clipboard owner did not answer in time");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

TEST_F(X11ClipboardTest, NamesTheForegroundWindowFromNetActiveWindow)
{
    EXPECT_EQ(m_clipboard->foreground_window(), 0u);
    xclip_copy("focus");
    ASSERT_TRUE(m_clipboard->wait_for_change(5s));

    Display* d = XOpenDisplay(display().c_str());
    ASSERT_NE(d, nullptr);
    Window ours = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    Window xclip_window = XGetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False));
    Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    for (auto [window, name] : {std::pair{ours, "Corvanta"}, std::pair{xclip_window, "xclip"}}) {
        XChangeProperty(d, DefaultRootWindow(d), active, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&window), 1);
        XSync(d, False);
        EXPECT_EQ(m_clipboard->foreground_window(), window);
        EXPECT_EQ(m_clipboard->foreground_app_name(window), name);
    }
    XDeleteProperty(d, DefaultRootWindow(d), active);
    XCloseDisplay(d);
}

TEST_F(X11ClipboardTest, CloseWakesAWaitingMonitor)
{
    std::thread closer([this] {
        std::this_thread::sleep_for(50ms);
        m_clipboard->close();
    });
    auto waited = m_clipboard->wait_for_change(10s);
    closer.join();
    ASSERT_TRUE(waited);
    EXPECT_EQ(*waited, ChangeWait::Closed);
}

TEST(X11ClipboardLostServer, ReportsTheLostConnectionOnceAndThenClosed)
{
    auto server = testing::XvfbServer::start();
    if (!server)
        GTEST_SKIP() << "Xvfb is not available";
    auto clipboard = X11Clipboard::open(X11ClipboardOptions{.display = server->display()});
    ASSERT_TRUE(clipboard) << clipboard.error().message;
    server->kill_now();
    auto waited = (*clipboard)->wait_for_change(5s);
    ASSERT_FALSE(waited);
    EXPECT_EQ(waited.error().message, "OSError(5): The connection to the X server was lost");
    EXPECT_EQ((*clipboard)->wait_for_change(10ms), ChangeWait::Closed);
    EXPECT_FALSE((*clipboard)->write_text("after"));
}

}
}
