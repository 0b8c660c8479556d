/*
 * Simulates a clipboard whose changes, failures and clock are driven by a script. New content from
 * copies, scheduled actions and the fake's own writes passes through replace_content(), which
 * moves the sequence number and queues a notification for wait_for_change(). Operations that can
 * fail first go through take_failure(), which counts the call and hands out scripted errors.
 * Virtual time moves in advance_to(), which pause() and virtual waits use to run due actions. The
 * public methods defined here lock one recursive mutex, so an action started under the lock can
 * call them again on the same thread.
 */
#include "platform/fake/fake_clipboard.hpp"

#include <algorithm>

namespace corvanta::platform {

// Expects the caller to hold m_mutex, since it changes content, sequence number and pending count
// as one step.
void FakeClipboard::replace_content(FakeContent content)
{
    m_content = std::move(content);
    // The counter skips 0 when it wraps: 4294967295 is followed by 1.
    m_sequence = m_sequence + 1 == 0 ? 1 : m_sequence + 1;
    ++m_pending;
    m_wake.notify_all();
}

void FakeClipboard::copy(FakeContent content)
{
    std::lock_guard lock(m_mutex);
    replace_content(std::move(content));
}

void FakeClipboard::copy_at(Duration at_time, FakeContent content)
{
    // The action captures its own copy of the content, because it runs later, when the clock is
    // advanced.
    at(at_time, [content](FakeClipboard& clipboard) { clipboard.copy(content); });
}

void FakeClipboard::at(Duration at_time, std::function<void(FakeClipboard&)> action)
{
    std::lock_guard lock(m_mutex);
    m_schedule.push_back(Scheduled{at_time, std::move(action)});
}

void FakeClipboard::script_sequence_numbers(std::vector<std::uint32_t> numbers)
{
    std::lock_guard lock(m_mutex);
    m_scripted_sequence.insert(m_scripted_sequence.end(), numbers.begin(), numbers.end());
}

void FakeClipboard::set_foreground(WindowId window, std::optional<std::string> name)
{
    std::lock_guard lock(m_mutex);
    m_foreground = window;
    m_window_names[window] = std::move(name);
}

void FakeClipboard::fail_next(FakeOperation operation, Error error, int times)
{
    std::lock_guard lock(m_mutex);
    // Errors are appended behind those already queued for this operation; a count of zero or less
    // adds nothing.
    for (int i = 0; i < times; ++i)
        m_failures[operation].push_back(error);
}

void FakeClipboard::use_real_waits(bool real)
{
    std::lock_guard lock(m_mutex);
    m_real_waits = real;
}

FakeClipboard::Duration FakeClipboard::elapsed() const
{
    std::lock_guard lock(m_mutex);
    return m_elapsed;
}

std::vector<FakeClipboard::Duration> FakeClipboard::pauses() const
{
    std::lock_guard lock(m_mutex);
    return m_pauses;
}

int FakeClipboard::calls(FakeOperation operation) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_calls.find(operation);
    return found == m_calls.end() ? 0 : found->second;
}

int FakeClipboard::foreground_name_lookups() const
{
    std::lock_guard lock(m_mutex);
    return m_foreground_lookups;
}

std::vector<std::string> FakeClipboard::written_texts() const
{
    std::lock_guard lock(m_mutex);
    return m_written_texts;
}

std::vector<Bytes> FakeClipboard::written_pngs() const
{
    std::lock_guard lock(m_mutex);
    return m_written_pngs;
}

// Runs what is due up to `time`, earliest first; actions may schedule more.
void FakeClipboard::advance_to(Duration time)
{
    // The earliest action is searched for again on each pass, because the one just run may have
    // added another. With actions at 10 and 30, advancing to 20 runs the first, leaves the second
    // queued and ends with the clock at 20. Actions with equal times run in the order they were
    // added, as min_element returns the first of them.
    for (;;) {
        auto next = std::min_element(m_schedule.begin(), m_schedule.end(),
                                     [](const Scheduled& a, const Scheduled& b) { return a.at < b.at; });
        if (next == m_schedule.end() || next->at > time)
            break;
        // The entry is moved out and erased before it runs: an action that schedules another grows
        // the vector, which can invalidate the iterator and the stored entry.
        Scheduled due = std::move(*next);
        m_schedule.erase(next);
        // The maximum keeps the clock from running backwards when an action was scheduled for a
        // time already passed.
        m_elapsed = std::max(m_elapsed, due.at);
        due.action(*this);
    }
    m_elapsed = std::max(m_elapsed, time);
}

std::optional<Error> FakeClipboard::take_failure(FakeOperation operation)
{
    // Counted before the failure check, so calls() includes attempts that fail. Each call uses up
    // at most one queued error, oldest first.
    ++m_calls[operation];
    auto& failures = m_failures[operation];
    if (failures.empty())
        return std::nullopt;
    Error error = std::move(failures.front());
    failures.pop_front();
    return error;
}

std::uint32_t FakeClipboard::sequence_number()
{
    std::lock_guard lock(m_mutex);
    // Scripted numbers leave m_sequence untouched, so once they run out the counter shows every
    // change made meanwhile.
    if (m_scripted_sequence.empty())
        return m_sequence;
    std::uint32_t number = m_scripted_sequence.front();
    m_scripted_sequence.pop_front();
    return number;
}

// Reports one queued change, a time-out or closure. A scripted failure returns first, before the
// clock moves or a notification is used up.
Result<ChangeWait> FakeClipboard::wait_for_change(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    if (auto failure = take_failure(FakeOperation::Wait))
        return fail(std::move(*failure));
    // The wait releases the mutex, so another thread can copy or close. Real waits do not advance
    // the virtual clock or run scheduled actions.
    if (m_real_waits)
        m_wake.wait_for(lock, timeout, [this] { return m_pending > 0 || m_closed; });
    Duration deadline = m_elapsed + timeout;
    // Virtual time jumps from one scheduled action to the next and stops once a change or closure
    // appears. From 100 with a time-out of 50, a copy at 120 ends the wait at 120; with nothing
    // due, the clock goes on to 150 and the result is TimedOut.
    while (!m_real_waits && m_pending == 0 && !m_closed) {
        auto next = std::min_element(m_schedule.begin(), m_schedule.end(),
                                     [](const Scheduled& a, const Scheduled& b) { return a.at < b.at; });
        if (next == m_schedule.end() || next->at > deadline)
            break;
        advance_to(next->at);
    }
    // Closure wins over changes still pending, and m_closed is not reset, so later waits that do
    // not fail also report Closed.
    if (m_closed)
        return ChangeWait::Closed;
    if (m_pending == 0) {
        if (!m_real_waits)
            advance_to(deadline);
        return ChangeWait::TimedOut;
    }
    // Notifications are not merged: two copies before a wait give two Changed results, even though
    // only the latest content can still be read.
    --m_pending;
    return ChangeWait::Changed;
}

Result<ClipboardFormats> FakeClipboard::available_formats()
{
    std::lock_guard lock(m_mutex);
    if (auto failure = take_failure(FakeOperation::Formats))
        return fail(std::move(*failure));
    ClipboardFormats formats;
    if (m_content.text)
        formats.targets.emplace_back(clipboard_text_targets[0]);
    if (m_content.png)
        formats.targets.emplace_back(clipboard_png_target);
    if (m_content.bmp)
        formats.targets.emplace_back(clipboard_bmp_target);
    if (m_content.secret)
        formats.targets.emplace_back(clipboard_secret_hint_target);
    formats.targets.insert(formats.targets.end(), m_content.extra_targets.begin(), m_content.extra_targets.end());
    formats.secret = m_content.secret;
    return formats;
}

Result<std::string> FakeClipboard::read_text(const ClipboardFormats& formats)
{
    std::lock_guard lock(m_mutex);
    if (auto failure = take_failure(FakeOperation::ReadText))
        return fail(std::move(*failure));
    // Both the caller's formats and the current content must have text. The formats may be older
    // than the content, so a copy made in between can leave nothing to read.
    if (!formats.has_text() || !m_content.text)
        return fail(clipboard_error(ClipboardErrorCode::NotOffered, "The clipboard holds no text"));
    return *m_content.text;
}

Result<Bytes> FakeClipboard::read_image(const ClipboardFormats& formats, ImageFormat format)
{
    std::lock_guard lock(m_mutex);
    bool png = format == ImageFormat::Png;
    if (auto failure = take_failure(png ? FakeOperation::ReadPng : FakeOperation::ReadBmp))
        return fail(std::move(*failure));
    const auto& image = png ? m_content.png : m_content.bmp;
    if (!formats.has_image(format) || !image)
        return fail(clipboard_error(ClipboardErrorCode::NotOffered,
                                    png ? "The clipboard holds no PNG image" : "The clipboard holds no BMP image"));
    return *image;
}

std::optional<std::string> FakeClipboard::owner_app_name()
{
    std::lock_guard lock(m_mutex);
    return m_content.owner;
}

WindowId FakeClipboard::foreground_window()
{
    std::lock_guard lock(m_mutex);
    return m_foreground;
}

std::optional<std::string> FakeClipboard::foreground_app_name(WindowId window)
{
    std::lock_guard lock(m_mutex);
    ++m_foreground_lookups;
    // An unknown window and one registered without a name give the same empty answer.
    auto found = m_window_names.find(window);
    return found == m_window_names.end() ? std::nullopt : found->second;
}

// Our own writes become the content, with no owner name, as on the real clipboard.
Status FakeClipboard::write_text(std::string_view utf8)
{
    std::lock_guard lock(m_mutex);
    if (auto failure = take_failure(FakeOperation::WriteText))
        return fail(std::move(*failure));
    m_written_texts.emplace_back(utf8);
    // The write also queues a notification, so a later wait can report the program's own change.
    replace_content(FakeContent{.text = std::string(utf8)});
    return {};
}

Status FakeClipboard::write_png(Bytes png)
{
    std::lock_guard lock(m_mutex);
    if (auto failure = take_failure(FakeOperation::WritePng))
        return fail(std::move(*failure));
    // A rejected image still counts as a call, but it is not recorded and leaves the content as it
    // was.
    if (!has_png_signature(png))
        return fail(clipboard_error(ClipboardErrorCode::Invalid, "The image is not a PNG file"));
    // Copied here because the next line moves the bytes into the content.
    m_written_pngs.push_back(png);
    replace_content(FakeContent{.png = std::move(png)});
    return {};
}

void FakeClipboard::pause(std::chrono::milliseconds duration)
{
    std::lock_guard lock(m_mutex);
    m_pauses.push_back(duration);
    advance_to(m_elapsed + duration);
}

std::chrono::steady_clock::time_point FakeClipboard::now()
{
    std::lock_guard lock(m_mutex);
    // The time point is built from virtual time alone, so it is meaningful only against other
    // values from this clock, not against the real steady_clock.
    return std::chrono::steady_clock::time_point(m_elapsed);
}

void FakeClipboard::close()
{
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_wake.notify_all();
}

}
