#pragma once
// The update commands' bodies: the check that offers a newer version, the
// signed download, and what is done with a verified file.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "services/updates/minisign.hpp"
#include "support/result.hpp"

namespace corvanta::platform {
class Opener;
}

namespace corvanta::updates {

struct UpdateSettings {
    std::string server;      // "https://host[:port]"; plain http only on loopback
    std::string public_key;  // the minisign key, in any form parse_minisign_key reads
    std::string version;     // of the running program
    std::filesystem::path download_folder;  // made private (0700) before use
    std::filesystem::path executable;       // the file a self-contained build replaces
};

// The update that a check offered, kept until it is installed or closed.
struct UpdateOffer {
    std::string version;
    std::string date;
    std::string notes;
    std::string url;
    std::string signature;
};

class Updater {
public:
    // Fails when the server or the key is missing or unusable.
    static Result<std::shared_ptr<Updater>> create(UpdateSettings settings);
    Updater(UpdateSettings settings, MinisignKey key);

    // Null, or {rid, version, currentVersion, date, body} for a newer version;
    // the version is the one the offer's signature names, not the answer's.
    Result<nlohmann::json> check();
    // Downloads, verifies and installs the offer `rid` names.
    Status download_and_install(std::int64_t rid);
    // Forgets an offer; an unknown one is no error.
    void close(std::int64_t rid);
    // The newest installer, downloaded, verified and handed to `opener`.
    Status download_and_open(platform::Opener& opener);

    // The endpoints, for tests and the page policy.
    std::string check_address() const;
    std::string latest_address() const;

private:
    Result<std::filesystem::path> download_verified(const std::string& url, const std::string& signature, const std::string& name);
    bool allowed_address(const std::string& url) const;
    // Refuses a version that its signature names as not newer than the running one.
    Status check_newer(const std::string& signed_version) const;

    UpdateSettings m_settings;
    MinisignKey m_key;
    std::mutex m_mutex;
    std::map<std::int64_t, UpdateOffer> m_offers;
    std::int64_t m_next_rid = 1;
};

// The CPU name of the update server's paths ("x86_64", "aarch64", ...).
std::string_view update_arch();

// The last part of a file name after "/" or "\"; fails when it is empty, "." or "..".
Result<std::string> download_file_name(std::string_view filename);

// Compares dotted version numbers part by part (non-numbers count as 0).
int compare_versions(std::string_view left, std::string_view right);

}
