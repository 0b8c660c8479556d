#pragma once
// A host that still hands an ability as a function, once directly and once
// through an alias declared under src/.
#include <functional>
#include <string>

namespace fixture {

using Emit = std::function<void(const std::string& event)>;

struct CaptureHost {
    std::function<bool(const std::map<std::string, std::function<void()>>&)> settings;
    // std::function<void()> in_a_comment;
    Emit emit;
};

}
