#pragma once
// Where a subsystem's work runs besides the calling thread: the main loop
// (the windows, the tray icon and the hotkey state live there), the worker
// pool, or a thread of its own after a delay. The program hands the shell's;
// tests run the steps by hand.
#include "support/result.hpp"

#include <chrono>
#include <functional>

namespace corvanta::capabilities {

class Threads {
public:
    virtual ~Threads() = default;

    // Queues work for the main thread; fails when it cannot. Work that is
    // dropped unrun is destroyed unrun.
    virtual Status post_main(std::function<void()> work) = 0;
    // Starts work on the worker pool and returns at once.
    virtual void spawn(std::function<void()> work) = 0;
    // Runs work after a delay on a thread of its own; false when no thread
    // could be started.
    virtual bool run_later(std::chrono::milliseconds delay, std::function<void()> work) = 0;
};

}
