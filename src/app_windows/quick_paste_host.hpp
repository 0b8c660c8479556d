/*
 * Lets the quick-paste logic work against the QuickPasteHost interface without knowing the shell.
 * The host keeps no state of its own beyond a reference to the shell, so its answers come from the
 * shell or the clock at the time of the call.
 */
#pragma once
// The quick-paste window's host over the shell: its window, the pointer and
// monitors, the remembered size in the window-state cache, and the paste.
#include "quick_paste/quick_paste.hpp"

namespace corvanta::app_windows {

class Shell;

class ShellQuickPasteHost final : public quick_paste::QuickPasteHost {
public:
    explicit ShellQuickPasteHost(Shell& shell) : m_shell(shell) {}

    // The steady clock never jumps when the system time is changed, so differences between two
    // readings stay usable.
    std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }
    void sleep(quick_paste::Milliseconds duration) override;
    void spawn_after(quick_paste::Milliseconds delay, std::function<void()> task) override;
    bool is_app_locked() override;
    Status open_main_window() override;
    std::optional<quick_paste::LogicalSize> remembered_size() override;
    void remember_size(quick_paste::LogicalSize size) override;
    Status save_window_states() override;
    Status emit_closed() override;
    Status emit_opened() override;
    void paste_history_item(const std::string& history_id) override;
    bool window_exists() override;
    Status build_window(quick_paste::LogicalSize size, bool prepared) override;
    Status set_size(quick_paste::LogicalSize size) override;
    Status set_title(const std::string& title) override;
    Result<quickpaste_position::QuickPastePosition> find_position() override;
    Status move_window(const quickpaste_position::QuickPastePosition& position) override;
    Status show() override;
    Status unminimize() override;
    Status focus() override;
    Status hide() override;
    Status destroy() override;
    Result<double> scale_factor() override;

private:
    // Defined in the .cpp file, so only code there can call it.
    template<typename Call>
    auto on_window(Call call);

    // Not owned: the shell has to outlive this host.
    Shell& m_shell;
};

}
