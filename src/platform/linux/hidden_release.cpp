#include "platform/linux/hidden_release.hpp"

#include <cstdint>
#include <malloc.h>
#include <set>

namespace corvanta::platform {

struct HiddenRelease::State {
    std::chrono::milliseconds delay;
    Later later;
    std::function<void()> release;
    std::set<std::string, std::less<>> shown;
    // Every change of what is shown voids the timers armed before it.
    std::uint64_t generation = 0;
    // A release is armed or done for the current hidden stretch.
    bool armed = false;
};

HiddenRelease::HiddenRelease(std::chrono::milliseconds delay, Later later, std::function<void()> release)
    : m_state(std::make_shared<State>(State{delay, std::move(later), std::move(release), {}, 0, false}))
{
}

void HiddenRelease::shown(const std::string& window)
{
    if (m_state->shown.insert(window).second)
        ++m_state->generation;
    m_state->armed = false;
}

void HiddenRelease::hidden(const std::string& window)
{
    bool was_shown = m_state->shown.erase(window) > 0;
    if (!m_state->shown.empty() || (!was_shown && m_state->armed))
        return;
    auto generation = ++m_state->generation;
    m_state->armed = true;
    // The timer may outlive the owner (a quit while it waits).
    m_state->later(m_state->delay, [weak = std::weak_ptr<State>(m_state), generation] {
        auto state = weak.lock();
        if (state && state->generation == generation && state->shown.empty())
            state->release();
    });
}

void HiddenRelease::page_loaded()
{
    if (m_state->shown.empty())
        m_state->release();
}

void trim_program_heap()
{
    malloc_trim(0);
}

}
