#include "platform/linux/web_process_env.hpp"

#include <vector>

namespace corvanta::platform {

namespace {

struct EnvSetting {
    const char* name;
    const char* value;
};

constexpr EnvSetting web_process_settings[] = {
    // The web process paints our few simple pages on the CPU: painting them
    // through GL (on a desktop without a GPU, a software GL that compiles
    // every shader) cost more start-up CPU and about 100 MiB more memory.
    { "WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1" },
    // WebKit's system memory monitor polls the system's memory figures every
    // one to five seconds for as long as the program runs, hidden or not; the
    // web process keeps to its memory limit on its own.
    { "WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR", "1" },
    // The optimising script compilers spent about 0.4 CPU-s at every start
    // on code that runs a few times; the baseline compiler serves our pages.
    { "JSC_useDFGJIT", "false" },
    { "JSC_useFTLJIT", "false" },
};

// Only touched on the main thread before the first window; read afterwards.
std::vector<const char*>& names_set_here()
{
    static std::vector<const char*> names;
    return names;
}

}

void set_web_process_environment()
{
    for (const auto& setting : web_process_settings)
        if (!g_getenv(setting.name) && g_setenv(setting.name, setting.value, FALSE))
            names_set_here().push_back(setting.name);
}

GAppLaunchContext* new_user_launch_context()
{
    GAppLaunchContext* context = g_app_launch_context_new();
    for (const char* name : names_set_here())
        g_app_launch_context_unsetenv(context, name);
    return context;
}

}
