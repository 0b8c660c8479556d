#pragma once
// The read-only record of what is fixed when the program is built. Built once
// at start on a thread of its own, then handed to the shell.
#include "context/asset_server.hpp"
#include "context/assets.hpp"
#include "context/permissions.hpp"
#include "support/result.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace corvanta::context {

// Origins of the program's own pages and of the local-file scheme.
inline constexpr const char* page_scheme = "app";
inline constexpr const char* page_origin = "app://localhost";
inline constexpr const char* local_file_scheme = "asset";
inline constexpr const char* local_file_origin = "asset://localhost";
inline constexpr const char* link_scheme = "corvanta";

struct Version {
    int major = 0;
    int minor = 0;
    int patch = 0;
};

struct AppConfig {
    std::string product_name;
    std::string version;
    std::string identifier;
    SecurityPolicy security_policy;
    // Folders of the data folder the local-file scheme may always serve.
    std::vector<std::string> local_file_folders;
    std::string dev_url;
    std::string frontend_dist;
    std::vector<std::string> bundle_icons;
    nlohmann::json plugins;
    // Where the pages post usage events ("https://host"); empty: nowhere.
    std::string statistics_origin;
};

struct PackageInfo {
    std::string name;
    Version version;
    std::string authors;
    std::string description;
    std::string package_name;
};

struct AppContext {
    AppConfig config;
    PackageInfo package;
    // The scopes; the program adds the grants of its command rows.
    CommandPermissionTable permissions;
    const EmbeddedAssets* assets = nullptr;
};

Result<Version> parse_version(std::string_view text);

// The origin usage events go to: the build's statistics host over https, or
// a loopback http origin a test names; empty when neither.
std::string statistics_origin(std::string_view built_host, const char* test_origin);

AppContext generate_app_context(const EmbeddedAssets& assets);

// Runs generate_app_context on a thread with an 8 MiB stack and waits for it.
Result<AppContext> build_context_on_big_stack(const EmbeddedAssets& assets);

}
