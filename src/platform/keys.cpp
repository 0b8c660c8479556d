/*
 * Provides the real-time sleeper behind the paste waits and a table that turns each key into a
 * fixed name.
 */
#include "platform/keys.hpp"

#include <thread>

namespace corvanta::platform {

namespace {

class ThreadSleeper final : public Sleeper {
public:
    void sleep(std::chrono::milliseconds duration) override
    {
        // Zero and negative durations return at once, without a system wait.
        if (duration.count() > 0)
            std::this_thread::sleep_for(duration);
    }
};

}

std::shared_ptr<Sleeper> make_thread_sleeper() { return std::make_shared<ThreadSleeper>(); }

const char* key_name(Key key)
{
    switch (key) {
    case Key::ControlLeft: return "Control_L";
    case Key::V: return "v";
    case Key::Tab: return "Tab";
    case Key::Return: return "Return";
    }
    return "?";
}

}
