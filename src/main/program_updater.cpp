// Compiled into each executable with its own CORVANTA_UPDATE_SERVER and
// CORVANTA_UPDATE_PUBKEY, so a test build can point at a loopback server.
#include "main/program_updater.hpp"

#include "platform/folders.hpp"
#include "services/updates/updater.hpp"
#include "support/log.hpp"

namespace corvanta::startup {

std::shared_ptr<updates::Updater> make_program_updater()
{
    const std::string server = CORVANTA_UPDATE_SERVER;
    if (server.empty())
        return nullptr;
    auto cache = platform::cache_home();
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!cache || error) {
        log::err("Updates are off: the download folder or the program's own file is unknown");
        return nullptr;
    }
    auto updater = updates::Updater::create({ server, CORVANTA_UPDATE_PUBKEY, CORVANTA_VERSION, *cache / "corvanta" / "updates", executable });
    if (!updater) {
        log::err("Updates are off: " + updater.error().message);
        return nullptr;
    }
    return *updater;
}

}
