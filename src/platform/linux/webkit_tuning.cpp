#include "platform/linux/webkit_tuning.hpp"

#include "platform/linux/web_process_env.hpp"

namespace corvanta::platform::webkit {

// Our pages are a small tool's, not a browser's: the web process is told to
// free caches and collect garbage once it grows past what the pages need,
// and no resource cache is kept for pages that are never browsed back to.
WebKitWebContext* new_small_tool_context(WebKitWebsiteDataManager* data)
{
    // Read by the web processes at their start.
    set_web_process_environment();
    WebKitMemoryPressureSettings* pressure = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_memory_limit(pressure, 160);
    auto* context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data,
        "memory-pressure-settings", pressure, nullptr));
    webkit_memory_pressure_settings_free(pressure);
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    return context;
}

WebKitSettings* new_small_tool_settings(bool developer_extras)
{
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(settings, developer_extras);
    // A page restored from the cache would keep the token of its first load;
    // every load runs the bridge script afresh instead.
    webkit_settings_set_enable_page_cache(settings, FALSE);
    // Features the pages never use cost memory and start-up in every process.
    webkit_settings_set_enable_webgl(settings, FALSE);
    webkit_settings_set_enable_media_stream(settings, FALSE);
    webkit_settings_set_enable_webrtc(settings, FALSE);
    // No compositing through GL either: with it, every repaint after a copy
    // went through a software GL's eight threads, and its buffers were about
    // 100 MiB of the web process. Our pages scroll and fade fine without it.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    return settings;
}

}
