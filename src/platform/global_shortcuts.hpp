#pragma once
// System-wide shortcuts: a key combination registered here reaches its
// handler whichever application has the focus. Registration, release and the
// handler calls all happen on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <map>
#include <string>

#include "support/result.hpp"

namespace corvanta::platform {

// Modifier bits as the hotkeys keep them.
namespace shortcut_modifier {
inline constexpr std::uint32_t alt = 0x1;
inline constexpr std::uint32_t ctrl = 0x8;
inline constexpr std::uint32_t shift = 0x200;
inline constexpr std::uint32_t super = 0x2000;
}

struct GlobalShortcut {
    std::uint32_t modifiers = 0;
    std::string key; // a KeyboardEvent `code` name, e.g. "KeyA", "F5", "Semicolon"
    auto operator<=>(const GlobalShortcut&) const = default;
};

enum class ShortcutKeyState { Pressed, Released };
using ShortcutHandler = std::function<void(ShortcutKeyState)>;

class GlobalShortcuts {
public:
    virtual ~GlobalShortcuts() = default;
    // Fails with a text holding "Unknown" when the key has no key on this
    // keyboard, with another text when the combination cannot be taken
    // (another client holds it, no display).
    virtual Status register_shortcut(const GlobalShortcut& shortcut, ShortcutHandler handler) = 0;
    virtual Status unregister_shortcut(const GlobalShortcut& shortcut) = 0;
};

// XGrabKey on the root window of the default GDK display (platform/linux).
// Without an X11 display every registration answers a refusal.
std::shared_ptr<GlobalShortcuts> make_x11_global_shortcuts();

// The in-process fake (platform/fake).
class FakeGlobalShortcuts final : public GlobalShortcuts {
public:
    Status register_shortcut(const GlobalShortcut& shortcut, ShortcutHandler handler) override;
    Status unregister_shortcut(const GlobalShortcut& shortcut) override;

    // Calls the handler as the system would; false when nothing is registered.
    bool press(const GlobalShortcut& shortcut, ShortcutKeyState state = ShortcutKeyState::Pressed);
    std::set<GlobalShortcut> registered() const;

    // Registrations of these shortcuts fail with the given text.
    std::map<GlobalShortcut, std::string> m_refusals;
    std::string m_release_failure;
    int m_register_calls = 0;
    int m_release_calls = 0;

private:
    std::map<GlobalShortcut, ShortcutHandler> m_handlers;
};

}
