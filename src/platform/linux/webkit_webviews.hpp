#pragma once
// The Linux webviews: GTK 3 windows holding WebKitGTK views that share one web
// context and one website data manager.
#include "platform/webview.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace corvanta::platform {

struct WebkitOptions {
    std::filesystem::path data_folder;   // local storage and the like, shared by all windows
    std::filesystem::path cache_folder;
    std::string page_scheme = "app";
    std::string local_file_scheme = "asset";
    bool automation = false;             // let WebKitWebDriver drive the windows
    std::string automation_label = "main";
    bool devtools = false;
    std::string app_name;
    std::string app_version;
    // Handed to every page of our own with the bridge (empty: not set).
    std::string statistics_origin;
    std::function<std::string()> new_token;  // a fresh random token per page load
    // Hands an outside address the user clicked to the user's browser.
    std::function<void(const std::string& uri)> open_outside;
};

// Needs gtk_init to have run.
std::unique_ptr<Webviews> make_webkit_webviews(WebkitOptions options);

// Runs the GTK main loop until Webviews::quit; answers the status given there.
int run_gtk_main_loop();

}
