#include "platform/linux/web_process_env.hpp"

#include <gtest/gtest.h>
#include <string>

namespace corvanta::platform {
namespace {

std::string launch_value(GAppLaunchContext* context, const char* name)
{
    gchar** environment = g_app_launch_context_get_environment(context);
    const gchar* value = g_environ_getenv(environment, name);
    std::string found = value ? value : "(unset)";
    g_strfreev(environment);
    return found;
}

// The web processes get our settings; a program started for the user gets
// none of them, yet keeps a value the user set for themselves.
TEST(WebProcessEnvironment, StaysWithTheWebProcesses)
{
    g_unsetenv("JSC_useDFGJIT");
    g_setenv("JSC_useFTLJIT", "true", TRUE);
    set_web_process_environment();
    EXPECT_STREQ(g_getenv("JSC_useDFGJIT"), "false");
    EXPECT_STREQ(g_getenv("JSC_useFTLJIT"), "true");

    GAppLaunchContext* context = new_user_launch_context();
    EXPECT_EQ(launch_value(context, "JSC_useDFGJIT"), "(unset)");
    EXPECT_EQ(launch_value(context, "JSC_useFTLJIT"), "true");
    g_object_unref(context);
}

}
}
