#pragma once
// The quick-paste window: at most one, label "quickpaste", built hidden in
// advance so that opening only sizes, titles, places and shows it.
#include "quickpaste_position/quickpaste_position.hpp"
#include "support/result.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace corvanta::quick_paste {

enum class QuickPasteState : std::uint8_t { None, Prepared, Open };

struct LogicalSize {
    double width = 0;
    double height = 0;
};

inline constexpr LogicalSize default_size{310, 420};
inline constexpr LogicalSize min_size{310, 420};
inline constexpr LogicalSize max_size{500, 800};

using Milliseconds = std::chrono::milliseconds;

// What the quick-paste window needs of the program; any thread.
class QuickPasteHost {
public:
    virtual ~QuickPasteHost() = default;
    virtual std::chrono::steady_clock::time_point now() = 0;
    virtual void sleep(Milliseconds duration) = 0;
    // Runs `task` on a worker after the delay; never waits.
    virtual void spawn_after(Milliseconds delay, std::function<void()> task) = 0;

    virtual bool is_app_locked() = 0;
    virtual Status open_main_window() = 0;
    virtual std::optional<LogicalSize> remembered_size() = 0;
    virtual void remember_size(LogicalSize size) = 0;
    virtual Status save_window_states() = 0;
    virtual Status emit_closed() = 0;     // "quickpaste-window-closed" on "window-events"
    virtual Status emit_opened() = 0;     // "quickpaste-opened" to the window only
    virtual void paste_history_item(const std::string& history_id) = 0;

    virtual bool window_exists() = 0;
    // Built hidden with the page's "window.isQuickPastePrepared" script.
    virtual Status build_window(LogicalSize size, bool prepared) = 0;
    virtual Status set_size(LogicalSize size) = 0;
    virtual Status set_title(const std::string& title) = 0;
    virtual Result<quickpaste_position::QuickPastePosition> find_position() = 0;
    virtual Status move_window(const quickpaste_position::QuickPastePosition& position) = 0;
    virtual Status show() = 0;
    virtual Status unminimize() = 0;
    virtual Status focus() = 0;
    virtual Status hide() = 0;
    virtual Status destroy() = 0;
    virtual Result<double> scale_factor() = 0;
};

class QuickPaste {
public:
    explicit QuickPaste(QuickPasteHost& host) : m_host(host) {}

    QuickPasteState state() const;
    bool is_open() const { return state() == QuickPasteState::Open; }
    void page_started() { m_page_started = true; }

    // Serialises every opening, preparation and toggle; held across waits.
    std::mutex& task_lock() { return m_task_lock; }

    // Builds the hidden window after the delay when nothing exists.
    void spawn_prepare(Milliseconds delay);
    // The tray's opening: brings an open window forward, else opens; prints failures.
    void open_task(const std::string& title);
    // The command and the hotkey: destroys an open window, else opens.
    Status toggle(const std::string& title);
    // Caller holds task_lock().
    Status open(const std::string& title);
    Status hide_paste_close(const std::string& history_id);
    // When the app locks: an open window is destroyed.
    void close_if_open();

    // Window hooks, on the main thread.
    void on_resized(double physical_width, double physical_height);
    void on_destroyed();

private:
    struct ShownRecord {
        LogicalSize set;
        LogicalSize base;
        bool user_resized = false;
    };

    void set_state(QuickPasteState state);
    void prepare();
    Status show(const std::string& title);
    LogicalSize opening_size(LogicalSize base, const std::optional<quickpaste_position::QuickPastePosition>& position) const;
    Status obtain_window(LogicalSize size);
    Status wait_for_page(const std::string& title);
    void wait_closed();

    QuickPasteHost& m_host;
    mutable std::mutex m_state_mutex;
    QuickPasteState m_state = QuickPasteState::None;
    std::atomic<bool> m_page_started{false};
    std::mutex m_task_lock;
    std::mutex m_record_mutex;
    std::optional<ShownRecord> m_record;
};

}
