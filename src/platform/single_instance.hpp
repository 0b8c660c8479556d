#pragma once
// One running instance per user: a later start hands its arguments and working
// folder to the running one over a Unix socket that only the same user may use.
#include "support/result.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvanta::platform {

struct StartRequest {
    std::vector<std::string> args;
    std::string working_folder;
};

// Implemented for Linux in linux/single_instance.cpp.
class SingleInstance {
public:
    // NotReached: another instance runs but did not take the start over in
    // time (it may be flooded with connections); nothing should start then.
    enum class Role { Primary, HandedOver, NotReached };

    // In `folder` (created with mode 0700 when missing, refused when another
    // user owns it or others may enter it): becomes the primary instance and
    // calls `on_later_start` on a listener thread for each later start, or
    // hands `self` to the running instance, trying again for a few seconds.
    static Result<std::unique_ptr<SingleInstance>> claim(const std::filesystem::path& folder,
        const StartRequest& self, std::function<void(StartRequest)> on_later_start);

    virtual ~SingleInstance() = default;
    virtual Role role() const = 0;
    // For NotReached: why, in one line.
    virtual std::string why_not_reached() const { return {}; }
};

}
