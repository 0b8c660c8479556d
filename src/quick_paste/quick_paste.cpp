/*
 * Drives the quick-paste window through None, Prepared and Open. prepare() builds it hidden;
 * open() goes through show(), which resizes that window or builds another, then places and shows
 * it. If the window was a prepared one, wait_for_page() watches for its page to report and
 * replaces the window when it stays silent. on_destroyed() brings the state back to None and, if
 * the window had been shown, schedules the next prepare(). The task lock is held across whole
 * openings, while state and size record have their own short locks, so window hooks can run during
 * a wait.
 */
#include "quick_paste/quick_paste.hpp"

#include "support/log.hpp"

#include <algorithm>
#include <cmath>

namespace corvanta::quick_paste {

namespace {

constexpr Milliseconds page_poll{20};
constexpr Milliseconds page_wait{1000};
constexpr Milliseconds close_poll{10};
// Together with close_poll this bounds wait_closed() at about 50 × 10 ms = 500 ms.
constexpr int close_checks = 50;
constexpr Milliseconds paste_pause{200};
constexpr Milliseconds prepare_after_close{1000};
// Logical pixels kept free of the window, so they are subtracted after the physical work area is
// divided by the scale.
constexpr double work_area_free_width = 32;
constexpr double work_area_free_height = 56;
constexpr double resize_tolerance = 1;

// The other side is taken when one side is not a number.
double smaller(double a, double b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::min(a, b); }

void print(const char* prefix, const Error& error) { log::err(prefix + error.message); }

}

QuickPasteState QuickPaste::state() const
{
    std::lock_guard lock(m_state_mutex);
    return m_state;
}

void QuickPaste::set_state(QuickPasteState state)
{
    std::lock_guard lock(m_state_mutex);
    m_state = state;
}

void QuickPaste::spawn_prepare(Milliseconds delay)
{
    m_host.spawn_after(delay, [this] { prepare(); });
}

void QuickPaste::prepare()
{
    std::lock_guard task(m_task_lock);
    // The state is read under the task lock, so a delayed preparation that ran into an opening
    // finds Open here and builds nothing.
    if (state() != QuickPasteState::None || m_host.window_exists())
        return;
    // Cleared before the build, because the new page may report at any moment after it and a later
    // reset would lose that report.
    m_page_started = false;
    if (auto built = m_host.build_window(default_size, true); !built)
        return print("Failed to prepare Quick Paste: ", built.error());
    set_state(QuickPasteState::Prepared);
}

void QuickPaste::open_task(const std::string& title)
{
    std::lock_guard task(m_task_lock);
    Status opened;
    // A locked app takes the other branch even with an open window, since show() then leads to the
    // main window.
    if (m_host.window_exists() && state() == QuickPasteState::Open && !m_host.is_app_locked()) {
        opened = m_host.show();
        if (opened)
            opened = m_host.unminimize();
        if (opened)
            opened = m_host.focus();
    } else {
        opened = open(title);
    }
    if (!opened)
        print("Failed to open Quick Paste: ", opened.error());
}

Status QuickPaste::toggle(const std::string& title)
{
    std::lock_guard task(m_task_lock);
    if (state() == QuickPasteState::Open) {
        if (m_host.window_exists())
            TRY_STATUS(m_host.destroy());
        return {};
    }
    return open(title);
}

// Must not take the task lock itself: toggle() and open_task() already hold it, and the mutex is
// not recursive.
Status QuickPaste::open(const std::string& title)
{
    // Read before show(), which turns Prepared into Open.
    bool was_prepared = state() == QuickPasteState::Prepared;
    TRY_STATUS(show(title));
    // show() also succeeds when it opened the main window of a locked app; the state is then not
    // Open and there is no page to wait for.
    if (!was_prepared || state() != QuickPasteState::Open)
        return {};
    return wait_for_page(title);
}

Status QuickPaste::wait_for_page(const std::string& title)
{
    auto start = m_host.now();
    while (true) {
        // on_destroyed() changes the state from another thread, so closing the window ends the
        // wait early.
        if (m_page_started || state() != QuickPasteState::Open)
            return {};
        if (m_host.now() - start > page_wait)
            break;
        m_host.sleep(page_poll);
    }
    log::err("The prepared Quick Paste window does not answer");
    if (!m_host.window_exists())
        return {};
    TRY_STATUS(m_host.destroy());
    wait_closed();
    // Nothing exists any more: this builds a fresh window that is not waited for.
    return show(title);
}

// Shrinks the base to the free logical space, then clamps it, so the minimum wins on a tiny
// screen. With base 310×700 and a work area 1040 physical pixels high at scale 2, the height is
// min(700, 520 − 56) = 464.
LogicalSize QuickPaste::opening_size(LogicalSize base, const std::optional<quickpaste_position::QuickPastePosition>& position) const
{
    LogicalSize size = base;
    if (position) {
        size.width = smaller(size.width, position->work_width / position->scale_factor - work_area_free_width);
        size.height = smaller(size.height, position->work_height / position->scale_factor - work_area_free_height);
    }
    size.width = std::min(std::max(size.width, min_size.width), max_size.width);
    size.height = std::min(std::max(size.height, min_size.height), max_size.height);
    return size;
}

Status QuickPaste::obtain_window(LogicalSize size)
{
    if (m_host.window_exists()) {
        if (state() == QuickPasteState::Prepared)
            return m_host.set_size(size);
        // A window that exists without being Prepared may still be closing, so it gets time to
        // vanish before a new one is built.
        wait_closed();
    }
    m_page_started = false;
    return m_host.build_window(size, false);
}

Status QuickPaste::show(const std::string& title)
{
    if (m_host.is_app_locked())
        return m_host.open_main_window();
    // Placement is optional: without a position the window still opens, sized from the base and
    // limits alone.
    std::optional<quickpaste_position::QuickPastePosition> position;
    if (auto found = m_host.find_position())
        position = *found;
    else
        print("Failed to find the Quick Paste position: ", found.error());
    auto remembered = m_host.remembered_size();
    // A remembered size below 200×100 in either direction is dropped as a whole: 180×600 gives the
    // default, not a 600 high window.
    LogicalSize base = remembered && remembered->width >= 200 && remembered->height >= 100 ? *remembered : default_size;
    LogicalSize size = opening_size(base, position);
    TRY_STATUS(obtain_window(size));
    set_state(QuickPasteState::Open);
    TRY_STATUS(m_host.set_title(title));
    TRY_STATUS(m_host.emit_opened());
    if (position)
        if (auto moved = m_host.move_window(*position); !moved)
            print("Failed to move the Quick Paste window: ", moved.error());
    {
        // Until this record exists on_resized() ignores events, so sizing the window during
        // opening is not remembered as the user's choice.
        std::lock_guard lock(m_record_mutex);
        m_record = ShownRecord{size, base, false};
    }
    // Checked a second time because the app may have locked while the window was being prepared
    // for display.
    if (m_host.is_app_locked()) {
        TRY_STATUS(m_host.destroy());
        return m_host.open_main_window();
    }
    TRY_STATUS(m_host.show());
    return m_host.focus();
}

void QuickPaste::wait_closed()
{
    for (int check = 0; check < close_checks && m_host.window_exists(); ++check)
        m_host.sleep(close_poll);
}

// The order matters: a failed hide returns before anything is pasted, while a failed destroy is
// reported after the item was already handed over for pasting.
Status QuickPaste::hide_paste_close(const std::string& history_id)
{
    if (!m_host.window_exists())
        return fail("Failed to get quickpaste window");
    if (auto hidden = m_host.hide(); !hidden)
        return fail("Failed to hide window: " + hidden.error().message);
    m_host.sleep(paste_pause);
    m_host.paste_history_item(history_id);
    if (auto destroyed = m_host.destroy(); !destroyed)
        return fail("Failed to close window: " + destroyed.error().message);
    return {};
}

void QuickPaste::close_if_open()
{
    if (state() != QuickPasteState::Open || !m_host.window_exists())
        return;
    if (auto destroyed = m_host.destroy(); !destroyed)
        print("Failed to close Quick Paste: ", destroyed.error());
}

void QuickPaste::on_resized(double physical_width, double physical_height)
{
    std::lock_guard lock(m_record_mutex);
    if (!m_record)
        return;
    auto scale = m_host.scale_factor();
    if (!scale)
        return;
    double width = physical_width / *scale;
    double height = physical_height / *scale;
    ShownRecord& record = *m_record;
    // Each side within one logical pixel of the size set at opening keeps its base value, so a
    // window shrunk to fit does not overwrite the remembered size. With set 310×464 and base
    // 310×700, an event of 310×464 remembers 310×700, and 400×464 remembers 400×700.
    LogicalSize next{std::abs(width - record.set.width) > resize_tolerance ? width : record.base.width,
        std::abs(height - record.set.height) > resize_tolerance ? height : record.base.height};
    if (next.width != record.base.width || next.height != record.base.height)
        record.user_resized = true;
    m_host.remember_size(next);
}

void QuickPaste::on_destroyed()
{
    // Takes no task lock: wait_closed() may be holding it while waiting for this very window to
    // go.
    set_state(QuickPasteState::None);
    std::optional<ShownRecord> shown;
    {
        std::lock_guard lock(m_record_mutex);
        // Moved out under the lock, so saving and emitting run without it and a second call finds
        // no record.
        shown.swap(m_record);
    }
    // A prepared window that was never shown has no record, so its end is neither announced nor
    // followed by a new preparation.
    if (!shown)
        return;
    if (shown->user_resized)
        if (auto saved = m_host.save_window_states(); !saved)
            print("Failed to save the Quick Paste window size: ", saved.error());
    if (auto emitted = m_host.emit_closed(); !emitted)
        print("Failed to emit window closed event: ", emitted.error());
    spawn_prepare(prepare_after_close);
}

}
