#pragma once
// Synthesised key presses for pasting into whatever window has the focus, and
// the waits of the paste sequences. Like the system facility it stands for,
// sending a key reports nothing: a window that ignores injected input is not
// an error anybody can act on.
#include <chrono>
#include <memory>
#include <vector>

namespace corvanta::platform {

// The only keys the paste sequences need.
enum class Key { ControlLeft, V, Tab, Return };
enum class KeyMotion { Down, Up };

class KeyInjector {
public:
    virtual ~KeyInjector() = default;
    // One key event, sent at once to the window that has the focus.
    virtual void send(Key key, KeyMotion motion) = 0;
};

// The blocking waits between the steps of a paste sequence.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void sleep(std::chrono::milliseconds duration) = 0;
};

// std::this_thread::sleep_for.
std::shared_ptr<Sleeper> make_thread_sleeper();

// XTest on a connection of its own to $DISPLAY (platform/linux). Without a
// display or the XTest extension it says so once and sends nothing.
std::shared_ptr<KeyInjector> make_xtest_key_injector();

// The in-process fake (platform/fake): records every event with the virtual
// time at which it was sent; sleep() only advances the virtual time.
class FakeKeyboard final : public KeyInjector, public Sleeper {
public:
    struct Event {
        Key key;
        KeyMotion motion;
        std::chrono::milliseconds at;
    };

    void send(Key key, KeyMotion motion) override;
    void sleep(std::chrono::milliseconds duration) override;

    std::vector<Event> events() const;
    std::vector<std::chrono::milliseconds> sleeps() const;
    std::chrono::milliseconds elapsed() const;

private:
    struct State;
    std::shared_ptr<State> m_state = make_state();
    static std::shared_ptr<State> make_state();
};

const char* key_name(Key key);

}
