/*
 * Keeps shortcut handlers in a map and lets a test trigger them through press(). Registration and
 * release can be made to fail, and both count their calls even then.
 */
#include "platform/global_shortcuts.hpp"

namespace corvanta::platform {

Status FakeGlobalShortcuts::register_shortcut(const GlobalShortcut& shortcut, ShortcutHandler handler)
{
    ++m_register_calls;
    // A scripted refusal is checked before the duplicate test, so it also decides the error for a
    // shortcut already held.
    if (auto refused = m_refusals.find(shortcut); refused != m_refusals.end())
        return fail(refused->second);
    if (m_handlers.contains(shortcut))
        return fail("The shortcut is already registered");
    m_handlers.emplace(shortcut, std::move(handler));
    return {};
}

Status FakeGlobalShortcuts::unregister_shortcut(const GlobalShortcut& shortcut)
{
    ++m_release_calls;
    // The handler is removed before any failure is reported, so press() no longer finds it even
    // after an error. Releasing an unknown shortcut is not an error in itself.
    m_handlers.erase(shortcut);
    if (!m_release_failure.empty())
        return fail(m_release_failure);
    return {};
}

bool FakeGlobalShortcuts::press(const GlobalShortcut& shortcut, ShortcutKeyState state)
{
    auto found = m_handlers.find(shortcut);
    if (found == m_handlers.end())
        return false;
    found->second(state);
    return true;
}

std::set<GlobalShortcut> FakeGlobalShortcuts::registered() const
{
    std::set<GlobalShortcut> out;
    for (const auto& [shortcut, handler] : m_handlers)
        out.insert(shortcut);
    return out;
}

}
