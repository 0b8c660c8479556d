// Pasting for real: the copy commands write through the X11 clipboard and
// press keys through XTest into a window of a private Xvfb that has the
// focus; that window then reads CLIPBOARD like any editor would.
#include <gtest/gtest.h>

#include "paste_session.hpp"

namespace corvanta::testing {
namespace {

using namespace std::chrono_literals;

class PasteX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_session = PasteSession::start();
        if (!m_session)
            GTEST_SKIP() << "Xvfb, xclip or the XTest extension is not available";
    }

    std::unique_ptr<PasteSession> m_session;
};

TEST_F(PasteX11, CopyPasteReachesTheFocusedWindowAndOtherReaders)
{
    const std::string text = "pasted for real: naïve ✓";
    EXPECT_EQ(m_session->call("copy_paste", { { "text", text }, { "delay", 0 } }), "\"ok\"");
    ASSERT_TRUE(m_session->target().wait_for_log(3, 5s)) << ::testing::PrintToString(m_session->target().log());
    EXPECT_EQ(m_session->target().log(), (std::vector<std::string> { "Control_L", "v", "paste:" + text }));
    EXPECT_EQ(run_on_display(m_session->display(), { "xclip", "-o", "-selection", "clipboard" }).output, text);
}

TEST_F(PasteX11, FormTypesEachValueWithItsTabsBetween)
{
    nlohmann::json form = { { "isOpenUrlDisabled", true },
        { "fields", { { { "value", "first value" }, { "isEnable", true }, { "pressKeysAfterPaste", "TabTab" } },
                        { { "value", "second value" }, { "isEnable", true } } } } };
    EXPECT_EQ(m_session->call("run_form_fill", { { "formOptions", form } }), "\"ok\"");
    ASSERT_TRUE(m_session->target().wait_for_log(8, 5s)) << ::testing::PrintToString(m_session->target().log());
    EXPECT_EQ(m_session->target().log(),
        (std::vector<std::string> { "Control_L", "v", "paste:first value", "Tab", "Tab", "Control_L", "v", "paste:second value" }));
}

}
}
