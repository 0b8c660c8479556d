#pragma once
// Memory goes back to the system once every window has stayed hidden for a
// while: one release per hidden stretch, from a one-shot timer, so a program
// left in the tray is not woken again and again for it.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace corvanta::platform {

class HiddenRelease {
public:
    // Runs the function once after the delay, on the thread that calls shown() and hidden().
    using Later = std::function<void(std::chrono::milliseconds, std::function<void()>)>;
    HiddenRelease(std::chrono::milliseconds delay, Later later, std::function<void()> release);

    void shown(const std::string& window);
    // Hidden, minimized away, gone, or created without being shown.
    void hidden(const std::string& window);
    // A page finished loading: while nothing shows (a start in the tray, the
    // prepared quick paste page), the heap its load used goes back at once.
    void page_loaded();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Free heap pages of the program go back to the system.
void trim_program_heap();

}
