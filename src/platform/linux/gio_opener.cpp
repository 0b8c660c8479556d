/*
 * Opens addresses, starts desktop entries and registers default handlers through GIO. Each
 * operation is one blocking call whose GError, if set, becomes the text of a failed Status. Both
 * launching operations pass a context made by new_user_launch_context, which they own and release
 * whatever the outcome.
 */
#include "platform/opener.hpp"
#include "platform/linux/web_process_env.hpp"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

namespace corvanta::platform {

namespace {

// Takes ownership of the error. The message is copied before the error is freed, and the fallback
// covers a failure that came without one.
Status failure_from(GError* error, const std::string& fallback)
{
    std::string message = error && error->message ? error->message : fallback;
    if (error)
        g_error_free(error);
    return fail(message);
}

class GioOpener : public Opener {
public:
    Status open_uri(const std::string& uri) override
    {
        GError* error = nullptr;
        GAppLaunchContext* context = new_user_launch_context();
        gboolean launched = g_app_info_launch_default_for_uri(uri.c_str(), context, &error);
        g_object_unref(context);
        if (!launched)
            return failure_from(error, "no application can open " + uri);
        return {};
    }

    Status launch_desktop_file(const std::filesystem::path& file) override
    {
        // Null means the file could not be loaded as a desktop entry; no GError comes with it, so
        // the text is made here.
        GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(file.c_str());
        if (!info)
            return fail("not a valid desktop entry: " + file.string());
        GError* error = nullptr;
        GAppLaunchContext* context = new_user_launch_context();
        // The null list starts the program without files to open.
        gboolean launched = g_app_info_launch(G_APP_INFO(info), nullptr, context, &error);
        g_object_unref(context);
        g_object_unref(info);
        if (!launched)
            return failure_from(error, "could not start " + file.string());
        return {};
    }

    Status set_default_handler(const std::filesystem::path& desktop_file, const std::string& mime_type) override
    {
        GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(desktop_file.c_str());
        if (!info)
            return fail("the desktop entry cannot be read");
        GError* error = nullptr;
        // The choice is stored for the current user and replaces the earlier default of this type.
        gboolean set = g_app_info_set_as_default_for_type(G_APP_INFO(info), mime_type.c_str(), &error);
        g_object_unref(info);
        if (!set)
            return failure_from(error, "could not register the handler of " + mime_type);
        return {};
    }
};

}

std::unique_ptr<Opener> make_desktop_opener()
{
    return std::make_unique<GioOpener>();
}

}
