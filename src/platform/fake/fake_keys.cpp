/*
 * Records key events and requested sleeps without really waiting. Sleeps advance a virtual clock,
 * and send() stamps each event with its current value. The state sits behind a shared pointer and
 * its own mutex.
 */
#include "platform/keys.hpp"

#include <mutex>

namespace corvanta::platform {

struct FakeKeyboard::State {
    mutable std::mutex mutex;
    std::vector<Event> events;
    std::vector<std::chrono::milliseconds> sleeps;
    std::chrono::milliseconds elapsed { 0 };
};

std::shared_ptr<FakeKeyboard::State> FakeKeyboard::make_state() { return std::make_shared<State>(); }

void FakeKeyboard::send(Key key, KeyMotion motion)
{
    std::lock_guard lock(m_state->mutex);
    m_state->events.push_back({ key, motion, m_state->elapsed });
}

void FakeKeyboard::sleep(std::chrono::milliseconds duration)
{
    std::lock_guard lock(m_state->mutex);
    m_state->sleeps.push_back(duration);
    // Only positive durations move the clock, though all are recorded: sleeps of 20 and -5 leave
    // two entries and 20 ms elapsed.
    if (duration.count() > 0)
        m_state->elapsed += duration;
}

std::vector<FakeKeyboard::Event> FakeKeyboard::events() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->events;
}

std::vector<std::chrono::milliseconds> FakeKeyboard::sleeps() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->sleeps;
}

std::chrono::milliseconds FakeKeyboard::elapsed() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->elapsed;
}

}
