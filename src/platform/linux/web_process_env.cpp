#include "platform/linux/web_process_env.hpp"

#include "support/child_environment.hpp"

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
    // Most of our pages' script runs a few dozen times at start and then
    // rarely: compiled after the default count, its machine code and the
    // compiler's records were about 3 MiB of the web process for good.
    // Ten times the count still compiles what runs on every copy or
    // keystroke, and the start spends less time compiling.
    { "JSC_thresholdForJITAfterWarmUp", "5000" },
    { "JSC_thresholdForJITSoon", "1000" },
    // One marking thread: our pages' heaps are a few MiB, which one thread
    // marks in milliseconds, and each parallel marker was a thread of its
    // own in every web process from the first collection on.
    { "JSC_numberOfGCMarkers", "1" },
    // The C heap of the web process keeps its free top for good once a large
    // block has come and gone: the start of our pages left about 5 MiB free
    // there that was never returned. A fixed trim threshold (the default
    // value, no longer raised by each large free) hands it back.
    { "GLIBC_TUNABLES", "glibc.malloc.trim_threshold=131072" },
};

}

void set_web_process_environment()
{
    for (const auto& setting : web_process_settings)
        set_own_environment(setting.name, setting.value);
}

GAppLaunchContext* new_user_launch_context()
{
    GAppLaunchContext* context = g_app_launch_context_new();
    for (const auto& name : own_environment_names())
        g_app_launch_context_unsetenv(context, name.c_str());
    return context;
}

}
